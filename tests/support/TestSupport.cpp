#include "tests/support/TestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/QFString.h"
#include "engine/files/FileLoader.h"
#include "engine/graphics/GraphicsLoaders.h"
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
    boost::system::error_code ec;
    fs::permissions(path, fs::add_perms | fs::owner_all, ec);
    for (fs::recursive_directory_iterator it(path, ec), end; it != end; it.increment(ec))
        fs::permissions(it->path(), fs::add_perms | fs::owner_all, ec);
    fs::remove_all(path, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    std::string relative = name;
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
    for (const std::string& line : Lines())
        if (line.rfind("Err->", 0) == 0)
            errors.push_back(line.substr(5));
    return errors;
}

bool LogCapture::HasError(const std::string& text) const
{
    auto errors = Errors();
    return std::find(errors.begin(), errors.end(), text) != errors.end();
}

void StartResources(bool useGuarantee, const char* descriptionList)
{
    FileLoader::GI().ScanFolder("res");
    ResourceRegistry::GI().Clear();
    ResourceRegistry::GI().SetUseGuarantee(useGuarantee);
    if (descriptionList)
        ResourceRegistry::GI().ReadDescriptionFile(descriptionList);
    RegisterGraphicsLoaders();
    ResourceGroupManager::GI().SetAutoCreate(true);
}

std::string ThrownText(const std::function<void()>& call)
{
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
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
