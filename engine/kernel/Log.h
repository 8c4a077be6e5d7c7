#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/QFString.h"

// The program's diagnostic log: one line per call, to a file in the current
// directory and, on request, to the console. Each line is written whole under
// a lock of its own, since the window thread and the level loader thread
// write at the same time. The log never throws.
class Log
{
public:
    enum Switch
    {
        Append = 1,        // append instead of emptying the file at start
        SafeMode = 2,      // reopen and close the file for every line
        Console = 4,       // also write to the console
        ShowErrors = 8,    // show every error line in a message box
        NoFile = 16,       // write nothing to the file (it is still created)
    };

    // level: 0 plain and error lines, 1 adds information, 2 adds details.
    Log(const QFString& fileName, int level, int flags);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(const char* text);
    void Write(const QFString& text) { Write(text.c_str()); }
    void Error(const char* text);
    void Error(const QFString& text) { Error(text.c_str()); }
    void Info(const char* text);
    void Info(const QFString& text) { Info(text.c_str()); }
    void Detail(const char* text);
    void Detail(const QFString& text) { Detail(text.c_str()); }

    const QFString& GetPath() const { return path; }

    // The first log ever constructed, or null before it.
    static Log* Global();

private:
    // Writes prefix + text cut at 255 characters; returns the line written.
    std::string WriteFormatted(const char* prefix, const char* text);

    int flags;
    int level;
    QFString fileName;
    QFString path;
    FILE* file = nullptr;
    std::mutex lock;
};

// Lines to the global log; nothing when there is none yet.
void LogWrite(const QFString& text);
void LogError(const QFString& text);
void LogInfo(const QFString& text);
void LogDetail(const QFString& text);
