#pragma once

#include <memory>
#include <vector>

#include "engine/core/QFString.h"

// What a window of the main menu does when the cursor comes over it and
// leaves it again.
class IWindowEventListener
{
public:
    virtual ~IWindowEventListener() = default;
    virtual void MouseEntered() = 0;
    virtual void MouseLeft() = 0;
};

// The main menu's hover registry: windows with their listeners, polled once
// per menu update against the GUI's cursor rather than driven by GUI events,
// so that an effect follows the cursor even over windows that take no input.
class MagicRegistry
{
public:
    struct Entry
    {
        QFString window;
        std::unique_ptr<IWindowEventListener> listener;
        bool inside = false;
    };

    // Appends an entry, not inside yet; the registry owns the listener.
    void Add(const QFString& window, std::unique_ptr<IWindowEventListener> listener);
    // Every leave first, then every enter, each pass in registration order,
    // so that moving from one window to another undoes the old effect before
    // the new one starts. A window the GUI lacks counts as not under the
    // cursor.
    void Poll();
    void Clear() { entries.clear(); }

    const std::vector<Entry>& GetEntries() const { return entries; }

private:
    std::vector<Entry> entries;
};
