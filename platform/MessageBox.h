#pragma once

#include <functional>
#include <string>

namespace platform {

enum class MessageBoxButtons { Ok, YesNoCancel };
enum class MessageBoxAnswer { Ok, Yes, No, Cancel };

// Whether a dialog can be shown at all: an X or Wayland display is there and
// SDL is not on its dummy or offscreen video driver.
bool HasDisplay();

// A modal box with the buttons asked for; caption and text are code page
// 1251. Without a display no box is shown and the default answer is given
// (Ok, or Yes for Yes/No/Cancel). An installed hook answers instead of a box.
// While the box is open SIGINT and SIGTERM end the program as closing its
// window does (streams flushed, exit code 0).
MessageBoxAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons);

using MessageBoxHook =
    std::function<MessageBoxAnswer(const std::string& caption, const std::string& text, MessageBoxButtons)>;

// Tests install the answer here; an empty hook restores the real dialog.
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
