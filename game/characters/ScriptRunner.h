#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

// Where a character hands work to the script scheduler: a thing's script on
// arrival, a destination script. The scheduler installs itself as the
// instance; without one the hand-over is logged and nothing runs.
class ScriptRunner
{
public:
    virtual ~ScriptRunner() = default;

    // Starts the script as a process owned by the character of that name.
    virtual void RunManScript(const QFString& scriptName, const QFString& manName) = 0;

    // The installed runner, not owned; null for none.
    static ScriptRunner* Get();
    static void Set(ScriptRunner* runner);

    // Through the installed runner, or an information line when there is
    // none.
    static void Run(const QFString& scriptName, const QFString& manName);
};

// Where a character shows a text on arrival (a thing's info, the message of a
// closed door): the level's info window installs itself as the instance;
// without one the text is logged.
class ThingInfoDisplay
{
public:
    virtual ~ThingInfoDisplay() = default;

    // The text at a level point.
    virtual void ShowThingInfo(const QFString& text, const Point2DF& levelPoint) = 0;

    static ThingInfoDisplay* Get();
    static void Set(ThingInfoDisplay* display);

    static void Show(const QFString& text, const Point2DF& levelPoint);
};
