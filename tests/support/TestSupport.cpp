/*
 * Gives tests their own folder, current directory, log and resource state, and puts these back
 * afterwards. LogCapture and RuntimeView each own a TempDir, which as their first member is
 * removed last. StartResources builds on ResetResources, so a test begins without what an earlier
 * one in the process loaded. The small readers at the end turn files, thrown errors and memory use
 * into plain values.
 */
#include "tests/support/TestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/QFString.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/TransformImageLoader.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"

namespace fs = boost::filesystem;

namespace testsupport {

TempDir::TempDir()
{
    fs::path p = fs::temp_directory_path() / fs::unique_path("engine-test-%%%%-%%%%-%%%%");
    fs::create_directories(p);
    path = p.string();
}

TempDir::~TempDir()
{
    // A destructor must not throw, so failures go into ec and are dropped. The owner's rights come
    // back before the removal, because a folder without them could not be listed or emptied.
    boost::system::error_code ec;
    fs::permissions(path, fs::add_perms | fs::owner_all, ec);
    for (fs::recursive_directory_iterator it(path, ec), end; it != end; it.increment(ec))
        fs::permissions(it->path(), fs::add_perms | fs::owner_all, ec);
    fs::remove_all(path, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    std::string relative = name;
    // On this platform a backslash is an ordinary character in a file name, so "a\b.xml" would
    // otherwise become one file instead of b.xml in folder a.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path full = fs::path(path) / relative;
    fs::create_directories(full.parent_path());
    std::ofstream out(full.string(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full.string();
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir)
{
    previous = fs::current_path().string();
    fs::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    boost::system::error_code ec;
    fs::current_path(previous, ec);
}

LogCapture::LogCapture(int level)
{
    // The log is named by a relative path, so the temp folder is current while it is made; the
    // former directory returns when the constructor ends.
    ScopedCurrentDir here(dir.Path());
    if (Log::Global())
        throw std::logic_error("a global log exists already");
    log = std::make_unique<Log>("test.log", level, Log::SafeMode);
}

LogCapture::~LogCapture() = default;

std::string LogCapture::Text() const { return ReadFile(dir.Path() + "/test.log"); }

std::vector<std::string> LogCapture::Lines() const
{
    std::vector<std::string> lines;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> LogCapture::Errors() const
{
    std::vector<std::string> errors;
    // Only lines that begin with the prefix count: "Err->no file" is kept as "no file", while a
    // line with "Err->" further in is passed over.
    for (const std::string& line : Lines())
        if (line.rfind("Err->", 0) == 0)
            errors.push_back(line.substr(5));
    return errors;
}

bool LogCapture::HasError(const std::string& text) const
{
    // Compares whole messages, so a part of an error's text is not found.
    auto errors = Errors();
    return std::find(errors.begin(), errors.end(), text) != errors.end();
}

const char* const WayTargetMiss = "DoorsManager->Get-> cannot find obj name = NoName";

std::vector<std::string> WithoutWayTargetMisses(const std::vector<std::string>& errors)
{
    std::vector<std::string> kept;
    for (const std::string& e : errors)
        if (e != WayTargetMiss)
            kept.push_back(e);
    return kept;
}

RuntimeView::RuntimeView(const std::string& runtime)
{
    // What the runtime folder lacks is skipped. The folder should be given as an absolute path,
    // since a relative link target is resolved from the link's own folder.
    for (const char* name : {"res", "res.xml", "res.pack"})
    {
        fs::path target = fs::path(runtime) / name;
        if (fs::exists(target))
            fs::create_symlink(target, fs::path(dir.Path()) / name);
    }
    for (const char* name : {"EngineSettings.xml", "Game.xml", "GameSettings.xml"})
    {
        fs::path source = fs::path(runtime) / name;
        if (fs::exists(source))
            fs::copy_file(source, fs::path(dir.Path()) / name);
    }
    here = std::make_unique<ScopedCurrentDir>(dir.Path());
}

RuntimeView::~RuntimeView()
{
    // Leaves the temp folder first, so that it is not the current directory when dir removes it.
    here.reset();
    // The links go first: the temp folder's removal would touch what they
    // point to.
    boost::system::error_code ec;
    for (const char* name : {"res", "res.xml", "res.pack"})
        fs::remove(fs::path(dir.Path()) / name, ec);
}

namespace {

template <class L>
void DropAll(L& loader)
{
    // Asks for the first entry anew each round, as unloading changes the container. The loop ends
    // only because UnloadR takes the entry out.
    while (!loader.GetResources().empty())
        loader.UnloadR(loader.GetResources().begin()->first);
}

}  // namespace

void ResetResources()
{
    // The cursor would keep pointing at an animation that goes now. Its
    // player is the cursor's own object, only handed out read-only.
    const_cast<AnimPlayer&>(Cursor::GI().GetPlayer()).SetObject(nullptr);
    // The groups release through the loaders of their resources' types.
    RegisterGraphicsLoaders();
    ResourceGroupManager::GI().UnloadAllGroups();
    // What no group held: made by a load that failed half way, or asked for
    // without a group.
    DropAll(AnimationLoader::GI());
    // The order runs from holder to held: animations show transform images, these wrap images, and
    // images are cut from textures.
    DropAll(TransformImageLoader::GI());
    DropAll(ImageLoader::GI());
    DropAll(TextureLoader::GI());
    ResourceRegistry::GI().Clear();
}

void StartResources(bool useGuarantee, const char* descriptionList)
{
    ResetResources();
    FileLoader::GI().ScanFolder("res");
    ResourceRegistry::GI().Clear();
    ResourceRegistry::GI().SetUseGuarantee(useGuarantee);
    if (descriptionList)
        ResourceRegistry::GI().ReadDescriptionFile(descriptionList);
    // Registered again because ResetResources ends by clearing the registry, and with it the
    // loaders it had registered for the unloading.
    RegisterGraphicsLoaders();
    ResourceGroupManager::GI().SetAutoCreate(true);
}

std::string ThrownText(const std::function<void()>& call)
{
    // Only the engine's own error type is caught; another exception passes through to the test. An
    // error with empty text looks like a normal return.
    try
    {
        call();
    }
    catch (const QFString& e)
    {
        return e.str();
    }
    return "";
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    // The first two numbers of statm are the total and the resident size in pages: 2000 resident
    // pages of 4096 bytes make 8192000. An unreadable file gives 0.
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace testsupport
