/*
 * Writes the program's log lines to a file, the console or both, according to the switches. The
 * free functions at the end look up the global log on each call and do nothing without one. Error,
 * Info and Detail add a prefix and a length limit, then pass through Write, where the lock is
 * taken; Info and Detail also depend on the level.
 */
#include "engine/kernel/Log.h"

#include <atomic>
#include <cstring>
#include <string>

#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {
std::atomic<Log*> globalLog{nullptr};

// Formatted lines are cut at this many characters.
const size_t maxFormatted = 255;
}  // namespace

Log::Log(const QFString& name, int lvl, int switches) : flags(switches), level(lvl), fileName(name)
{
    if (flags & Console)
        platform::OpenConsole();

    std::string dir;
    if (platform::GetCurrentDir(dir, 255))
        path = QFString(dir) + "\\" + fileName;
    else
    {
        platform::ShowMessageBox("to far way", "", platform::MessageBoxButtons::Ok);
        path = fileName;
    }

    file = platform::OpenFile(path.str(), (flags & Append) ? "a" : "w");
    // SafeMode needs this first open only to create or empty the file. Write then reopens it for
    // appending, and closing it flushes each line at once.
    if (file && (flags & SafeMode))
    {
        std::fclose(file);
        file = nullptr;
    }

    Log* none = nullptr;
    // Succeeds only while no log is registered, so a second Log leaves the first one global.
    globalLog.compare_exchange_strong(none, this);
}

Log::~Log()
{
    if (file)
        std::fclose(file);
    Log* self = this;
    globalLog.compare_exchange_strong(self, nullptr);
}

Log* Log::Global() { return globalLog.load(); }

void Log::Write(const char* text)
{
    if (!text)
        text = "";
    std::lock_guard<std::mutex> guard(lock);
    if (!(flags & NoFile))
    {
        if (flags & SafeMode)
        {
            if (FILE* f = platform::OpenFile(path.str(), "a"))
            {
                std::fputs(text, f);
                std::fputc('\n', f);
                std::fclose(f);
            }
        }
        else if (file)
        {
            std::fputs(text, file);
            std::fputc('\n', file);
        }
    }
    if (flags & Console)
        platform::ConsoleWriteLine(text);
}

std::string Log::WriteFormatted(const char* prefix, const char* text)
{
    std::string line = std::string(prefix) + (text ? text : "");
    // The prefix counts towards the limit: after "Err->" at most 250 characters of the text
    // remain.
    if (line.size() > maxFormatted)
        line.resize(maxFormatted);
    Write(line.c_str());
    return line;
}

void Log::Error(const char* text)
{
    // Write has released the lock before the box is shown, so other threads can keep logging while
    // it is open.
    std::string line = WriteFormatted("Err->", text);
    if (flags & ShowErrors)
        platform::ShowMessageBox("Log Show Error", line.c_str(), platform::MessageBoxButtons::Ok);
}

void Log::Info(const char* text)
{
    if (level >= 1)
        WriteFormatted("   ", text);
}

void Log::Detail(const char* text)
{
    if (level >= 2)
        WriteFormatted("      ", text);
}

void LogWrite(const QFString& text)
{
    if (Log* log = Log::Global())
        log->Write(text);
}

void LogError(const QFString& text)
{
    if (Log* log = Log::Global())
        log->Error(text);
}

void LogInfo(const QFString& text)
{
    if (Log* log = Log::Global())
        log->Info(text);
}

void LogDetail(const QFString& text)
{
    if (Log* log = Log::Global())
        log->Detail(text);
}
