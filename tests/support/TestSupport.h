#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Log;

namespace testsupport {

// A fresh folder under the system's temp folder, removed with its contents
// when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path; }
    // Writes a file (folders made on the way); name may use '\' or '/'.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path;
};

// Makes a folder the current directory for the object's lifetime.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const std::string& dir);
    ~ScopedCurrentDir();

private:
    std::string previous;
};

// A global log writing to a temp folder in safe mode, read back by lines.
// While it lives it is the log that every engine part writes to.
class LogCapture
{
public:
    explicit LogCapture(int level = 2);
    ~LogCapture();

    std::vector<std::string> Lines() const;
    // The error lines ("Err->" + text) with the prefix removed.
    std::vector<std::string> Errors() const;
    bool HasError(const std::string& text) const;
    std::string Text() const;

private:
    TempDir dir;
    std::unique_ptr<Log> log;
};

// The door registry's error line (without "Err->") for the way search's
// stand-in target door "NoName", which every walk between locations looks up.
extern const char* const WayTargetMiss;
// The error lines less those.
std::vector<std::string> WithoutWayTargetMisses(const std::vector<std::string>& errors);

std::string ReadFile(const std::string& path);

// A view of the staged runtime folder (runtime, given) made the current
// directory while it lives, so that what a test writes there (the GUI's
// "CEGUI.log", the log, saved progress) lands in a temp folder of its own:
// the game's read-only data ("res", "res.xml", "res.pack") are linked, the
// settings and progress files are copied.
class RuntimeView
{
public:
    explicit RuntimeView(const std::string& runtime);
    ~RuntimeView();

    const std::string& Path() const { return dir.Path(); }

private:
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> here;
};

// Lets go of every resource that earlier tests of the process left in the
// groups and the graphics loaders (the kernel's cursor, for one), and empties
// the registry: the state of a process that has loaded nothing yet. The
// cursor stops showing the animation it played.
void ResetResources();

// The engine's resources as the kernel starts them, for the current folder:
// nothing held (ResetResources), the file source on its "res" folder, a
// fresh registry with the fallbacks on or off, the engine's description list
// (when one is named), the graphics loaders, and groups made on first use.
void StartResources(bool useGuarantee, const char* descriptionList = nullptr);

// The text of the engine error a call throws; "" when it returns.
std::string ThrownText(const std::function<void()>& call);

// The process's resident memory now, in bytes.
size_t ResidentBytes();

}  // namespace testsupport
