// Files on disk: the input builds a tree of files, folders, links and pipes
// in the work folder, one line per entry:
//   f <folder> <name> <bytes>   a file
//   d <folder> <name>           a folder
//   l <folder> <name> <target>  a link to the folder numbered target
//   p <folder> <name>           a named pipe
// Folders are numbered 0 (the work folder), 1 ("res"), then in the order the
// lines make them. Then the "res" folder is scanned and every file read in
// its own and in other letter cases, the pack is opened, and the documents
// the game reads by name are loaded. Nothing may hang, grow without end or
// crash, whatever stands where a file is expected.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/files/FileNames.h"
#include "engine/files/Unpacker.h"
#include "engine/files/XmlFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = boost::filesystem;

namespace {

const size_t MaxLines = 64;

// A name fit for one entry of a folder.
std::string EntryName(std::string name)
{
    name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
    if (name.size() > 32)
        name.resize(32);
    if (name.empty() || name == "." || name == "..")
        name = "x";
    return name;
}

void BuildTree(const std::string& text)
{
    fs::path work = fuzzsupport::WorkDir();
    boost::system::error_code ec;
    for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec))
        fs::remove_all(it->path(), ec);
    fs::create_directory(work / "res", ec);

    std::vector<fs::path> folders = {work, work / "res"};
    std::istringstream lines(text);
    std::string line;
    for (size_t count = 0; count < MaxLines && std::getline(lines, line); ++count)
    {
        std::istringstream fields(line);
        std::string kind, name, rest;
        size_t folder = 0;
        if (!(fields >> kind >> folder >> name))
            continue;
        std::getline(fields, rest);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        fs::path path = folders[folder % folders.size()] / EntryName(name);
        struct stat existing;
        if (lstat(path.c_str(), &existing) == 0)
            continue;  // writing into a pipe made before would wait for a reader
        if (kind == "f")
            fuzzsupport::WriteFile(path.string(), reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
        else if (kind == "d")
        {
            if (fs::create_directory(path, ec))
                folders.push_back(path);
        }
        else if (kind == "l")
        {
            size_t target = static_cast<size_t>(std::strtoul(rest.c_str(), nullptr, 10));
            fs::create_directory_symlink(folders[target % folders.size()], path, ec);
        }
        else if (kind == "p")
            mkfifo(path.c_str(), 0644);
    }
}

std::string Swapped(std::string name)
{
    for (char& c : name)
        c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                                          : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void LoadAll(const std::vector<QFString>& names)
{
    for (const QFString& name : names)
    {
        for (const QFString& asked : {name, QFString(Swapped(name.str())), RemoveExtension(name)})
        {
            try
            {
                std::vector<char> bytes;
                FileLoader::GI().Load(asked, bytes);
            }
            catch (const QFString&)
            {
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BuildTree(std::string(reinterpret_cast<const char*>(data), size));

    std::vector<QFString> names;
    ListFolder("res", names);
    FileLoader::GI().ScanFolder("res");
    LoadAll(names);

    for (const char* document : {"EngineSettings.xml", "Game.xml", "GameSettings.xml", "res.xml", "RES.XML"})
    {
        TiXmlDocument xml;
        LoadXmlFile(xml, document);
    }
    try
    {
        FileLoader::GI().OpenPack("res.xml");
        names.clear();
        Unpacker::GI().ListNames(names);
        LoadAll(names);
    }
    catch (const QFString&)
    {
    }
    return 0;
}
