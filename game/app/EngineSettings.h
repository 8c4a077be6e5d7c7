#pragma once

#include "engine/core/QFString.h"

// The engine switches of "EngineSettings.xml", read once before anything
// else starts and kept for the whole run. Before a read every switch is off,
// the code page 0 and the title empty; a file without a "Settings" element
// leaves it so. Nothing ever writes the record back.
class EngineSettings
{
public:
    // The program's record, made on first use.
    static EngineSettings& GI();

    EngineSettings() = default;

    // Fills the record from "EngineSettings.xml" in the current directory,
    // whatever name is given. Inside "Settings" every switch takes its
    // default just before its attribute is read: full screen, safe log, log
    // file and pack on, the rest off, code page 0, title "Kelmo". A missing
    // file or attribute, or a value that does not read, is not reported.
    void Load(const QFString& fileName);

    // Full screen with the DirectInput mouse; otherwise a window and the
    // window-message mouse.
    bool IsFullScreenMode() const { return full_screen_mode; }
    bool IsShowFps() const { return show_fps; }
    bool IsShowVersion() const { return show_version; }
    bool IsShowDebugInfo() const { return show_debug_info; }
    // The hidden time-scale and level-jump keys.
    bool IsUseHiddenControlKey() const { return use_hidden_control_key; }
    // The log also writes to the console.
    bool IsShowLogWindow() const { return show_log_window; }
    // The log reopens and closes its file for every line.
    bool IsUseLogSafeMode() const { return use_log_safe_mode; }
    // The log writes its file at all.
    bool IsWriteLogInFile() const { return write_log_in_file; }
    // The code page that widens 8-bit text (0: the system's default).
    int GetCodePageId() const { return code_page_id; }
    const QFString& GetWindowName() const { return window_name; }
    // Resources from the pack "res.xml" instead of the folder "res".
    bool IsLoadResourcesFromPack() const { return load_resources_from_pack; }

private:
    bool full_screen_mode = false;
    bool show_fps = false;
    bool show_version = false;
    bool show_debug_info = false;
    bool use_hidden_control_key = false;
    bool show_log_window = false;
    bool use_log_safe_mode = false;
    bool write_log_in_file = false;
    int code_page_id = 0;
    QFString window_name;
    bool load_resources_from_pack = false;
};

// show_debug_info of the program's record: the debug drawing of the world.
bool IsShowDebugInfo();
