/*
 * Keeps one pointer to the script runner and one to the info display, and passes the static calls
 * on to whichever object is installed. Set replaces a pointer without deleting the old object, so
 * an installed object must live until another one, or null, takes its place.
 */
#include "game/characters/ScriptRunner.h"

#include "engine/kernel/Log.h"

namespace {

ScriptRunner* runnerInstance = nullptr;
ThingInfoDisplay* displayInstance = nullptr;

}  // namespace

ScriptRunner* ScriptRunner::Get() { return runnerInstance; }

void ScriptRunner::Set(ScriptRunner* runner) { runnerInstance = runner; }

void ScriptRunner::Run(const QFString& scriptName, const QFString& manName)
{
    if (runnerInstance)
        runnerInstance->RunManScript(scriptName, manName);
    else
        LogInfo("no script runner: " + scriptName + " of " + manName + " not run");
}

ThingInfoDisplay* ThingInfoDisplay::Get() { return displayInstance; }

void ThingInfoDisplay::Set(ThingInfoDisplay* display) { displayInstance = display; }

void ThingInfoDisplay::Show(const QFString& text, const Point2DF& levelPoint)
{
    if (displayInstance)
        displayInstance->ShowThingInfo(text, levelPoint);
    else
        LogInfo("no info window: " + text);
}
