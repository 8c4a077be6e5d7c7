/*
 * Looks up GUI windows by name and ties their events to screens in a way that survives missing or
 * destroyed windows. The subscribing helpers put their connections in a list owned by the caller,
 * which Disconnect later cuts as a whole.
 */
#include "screens/states/ScreenWindows.h"

#include <CEGUI/CEGUI.h>

#include <exception>

#include "engine/gui/GuiSetup.h"
#include "engine/kernel/Log.h"
#include "engine/resources/StringManager.h"
#include "game/app/GameNames.h"

namespace screenwindows {

CEGUI::Window* Find(const char* name)
{
    CEGUI::Window* sheet = GetGuiSheet();
    // The check comes first because getChild throws for an unknown name instead of returning null.
    if (!sheet || !sheet->isChild(name))
        return nullptr;
    return sheet->getChild(name);
}

CEGUI::Window* FindLogged(const char* owner, const char* name)
{
    CEGUI::Window* window = Find(name);
    if (!window)
        LogError(QFString(owner) + ": no window " + name);
    return window;
}

void Keep(std::vector<CEGUI::Event::Connection>& connections, const char* owner, const char* name,
          CEGUI::Window*& kept)
{
    kept = FindLogged(owner, name);
    if (!kept)
        return;
    // The handler writes through the address of the caller's own pointer, so that pointer must
    // neither move nor die while the connection is live. A member of a lasting screen meets this.
    CEGUI::Window** slot = &kept;
    connections.push_back(kept->subscribeEvent(CEGUI::Window::EventDestructionStarted,
                                               CEGUI::Event::Subscriber([slot](const CEGUI::EventArgs&) {
                                                   *slot = nullptr;
                                                   return false;
                                               })));
}

void SetVisible(CEGUI::Window* window, bool visible)
{
    if (window)
        window->setVisible(visible);
}

void SetGameText(const char* windowName, const QFString& stringId)
{
    if (CEGUI::Window* window = Find(windowName))
        window->setText(ToCeGuiString(StringManager::GI().GetString(GameNames::Game, stringId)));
}

void SubscribeClick(std::vector<CEGUI::Event::Connection>& connections, const char* owner, const char* name,
                    std::function<void()> handler)
{
    CEGUI::Window* window = FindLogged(owner, name);
    if (!window)
        return;
    // Built here and copied into the handler, which runs long after this call and so does not
    // depend on the owner pointer.
    const QFString prefix = QFString(owner) + ": ";
    auto guarded = [handler = std::move(handler), prefix](const CEGUI::EventArgs&) {
        // The handler runs inside the GUI's input injection, below the
        // application's update: an exception let through here would end the
        // program for what is at worst a window that did not change.
        try
        {
            handler();
        }
        catch (const CEGUI::Exception& e)
        {
            LogError(prefix + e.getMessage().c_str());
        }
        catch (const QFString& e)
        {
            LogError(prefix + e);
        }
        // Reached after a logged exception too, so a failed click is still reported as handled.
        return true;
    };
    connections.push_back(window->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(guarded)));
}

void Disconnect(std::vector<CEGUI::Event::Connection>& connections)
{
    // Dropping a Connection does not unsubscribe it, as the event holds its own reference.
    // Clearing alone would leave the handlers active.
    for (CEGUI::Event::Connection& connection : connections)
        connection->disconnect();
    connections.clear();
}

}  // namespace screenwindows
