/*
 * Turns the cursor's position into enter and leave calls by comparing each entry's stored inside
 * flag with a fresh test on every poll.
 */
#include "screens/states/MagicRegistry.h"

#include "engine/gui/GuiSetup.h"
#include "engine/kernel/Log.h"
#include "screens/states/ScreenWindows.h"

namespace {

bool CursorOver(const QFString& window)
{
    if (!screenwindows::Find(window.c_str()))
        return false;
    // An exception counts as not over the window, so an entry that was inside still gets its
    // MouseLeft.
    try
    {
        return CursorInsideWindow(window);
    }
    catch (const QFString& e)
    {
        LogError(e);
        return false;
    }
}

}  // namespace

void MagicRegistry::Add(const QFString& window, std::unique_ptr<IWindowEventListener> listener)
{
    entries.push_back(Entry{window, std::move(listener), false});
}

void MagicRegistry::Poll()
{
    // Listeners must not call Add or Clear from here: either would invalidate the running loop.
    for (Entry& entry : entries)
        if (entry.inside && !CursorOver(entry.window))
        {
            entry.inside = false;
            entry.listener->MouseLeft();
        }
    for (Entry& entry : entries)
        if (!entry.inside && CursorOver(entry.window))
        {
            entry.inside = true;
            entry.listener->MouseEntered();
        }
}
