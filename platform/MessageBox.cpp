#include "platform/MessageBox.h"

#include <SDL.h>
#include <strings.h>

#include <cstdlib>
#include <mutex>

#include "platform/CodePage.h"

namespace platform {
namespace {

std::mutex hookLock;
MessageBoxHook installedHook;

MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons)
{
    return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::Yes;
}

}  // namespace

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland))
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0))
        return false;
    return true;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> guard(hookLock);
    installedHook = std::move(hook);
}

MessageBoxAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons)
{
    {
        std::lock_guard<std::mutex> guard(hookLock);
        if (installedHook)
            return installedHook(caption, text, buttons);
    }
    // With an X display and nobody there SDL's box would block for ever;
    // without one it fails at once. Either way the default answer stands in.
    if (!HasDisplay())
        return DefaultAnswer(buttons);

    std::string utf8Caption = ToUtf8(1251, caption);
    std::string utf8Text = ToUtf8(1251, text);
    SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Ok), "OK"}};
    SDL_MessageBoxButtonData yesNoCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Yes), "Yes"},
        {0, static_cast<int>(MessageBoxAnswer::No), "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Cancel), "Cancel"}};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = utf8Caption.c_str();
    data.message = utf8Text.c_str();
    if (buttons == MessageBoxButtons::Ok)
    {
        data.numbuttons = 1;
        data.buttons = okButton;
    }
    else
    {
        data.numbuttons = 3;
        data.buttons = yesNoCancel;
    }
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0)
        return DefaultAnswer(buttons);
    return static_cast<MessageBoxAnswer>(pressed);
}

}  // namespace platform
