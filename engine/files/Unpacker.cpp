/*
 * Turns a pack description into a map from stored name to byte run, then serves single files out
 * of the one data file that stays open between calls. Open must succeed first: it fills the map
 * that both Load forms search through FindEntry, and Read then copies the run found. All loads
 * share one file handle and its position, so they must not overlap.
 */
#include "engine/files/Unpacker.h"

#include <boost/filesystem.hpp>
#include <cstdint>

#include "engine/files/XmlFile.h"
#include "platform/FileSystem.h"

Unpacker& Unpacker::GI()
{
    static Unpacker instance;
    return instance;
}

Unpacker::~Unpacker()
{
    if (data)
        std::fclose(data);
}

void Unpacker::Throw(const QFString& text) { throw "Unpacker::" + text; }

void Unpacker::Open(const QFString& name)
{
    if (data)
        std::fclose(data);
    // Cleared at once, so a throw further down cannot leave a closed handle for the destructor to
    // close again.
    data = nullptr;
    entries.clear();

    TiXmlDocument doc;
    if (!LoadXmlFile(doc, name.str()))
        Throw("Open-> cant open description file " + name);
    descriptionName = name;

    TiXmlElement* root = doc.FirstChildElement("PackDescription");
    if (!root)
        Throw("Open-> cant find PackDescription element");
    const char* resFileName = root->Attribute("res_file_name");
    if (!resFileName)
        Throw("Open-> cant find PackDescription element");

    // Read only: an installed game may not be writable.
    data = platform::OpenFile(resFileName, "rb");
    if (!data)
        Throw(QFString("Open-> cant open Pack file ") + resFileName);
    dataName = resFileName;
    boost::system::error_code ec;
    int64_t dataSize = static_cast<int64_t>(
        boost::filesystem::file_size(platform::ResolvePath(resFileName), ec));
    // With no known size only an empty run at offset 0 passes the checks below.
    if (ec)
        dataSize = 0;

    for (TiXmlElement* file = root->FirstChildElement("File"); file; file = file->NextSiblingElement())
    {
        const char* storedName = file->Attribute("name");
        if (!storedName)
            Throw("Open-> cant find name attribute");
        int offset = 0;
        int size = 0;
        if (file->QueryIntAttribute("offset", &offset) != TIXML_SUCCESS)
            Throw(QFString("Open-> cant find offset attribute") + storedName);
        if (file->QueryIntAttribute("size", &size) != TIXML_SUCCESS)
            Throw(QFString("Open-> cant find size attribute") + storedName);
        // An offset equal to the data size is legal for an empty file: with 100 bytes, offset 100
        // and size 0 pass, while size 1 ends at 101 and throws.
        if (offset < 0 || offset > dataSize)
            Throw(QFString("Open-> cant find illegal offset attribute ") + offset + " " + storedName);
        // Summed in 64 bits: two large values must not wrap round into range.
        if (size < 0 || static_cast<int64_t>(offset) + size > dataSize)
            Throw(QFString("Open-> cant find illegal size attribute ") + size + " " + storedName);
        // A name that compares equal to an earlier one is ignored: the first entry stays.
        entries.emplace(QFString(storedName), Entry{size, offset});
    }
}

void Unpacker::ListNames(std::vector<QFString>& names) const
{
    for (const auto& entry : entries)
        names.push_back(entry.first);
}

// The reference points into the map and holds until the next Open clears it.
const Unpacker::Entry& Unpacker::FindEntry(const QFString& storedName) const
{
    auto it = entries.find(storedName);
    if (it == entries.end())
        Throw("Load-> cant find file " + storedName);
    return it->second;
}

void Unpacker::Read(const QFString& storedName, const Entry& entry, char* target)
{
    if (entry.size == 0)
        return;
    if (!data || std::fseek(data, entry.offset, SEEK_SET) != 0 ||
        std::fread(target, 1, static_cast<size_t>(entry.size), data) != static_cast<size_t>(entry.size))
        Throw("Load-> read problems " + storedName);
}

void Unpacker::Load(const QFString& storedName, char*& buffer, int& size)
{
    const Entry& entry = FindEntry(storedName);
    char* bytes = new char[static_cast<size_t>(entry.size) + 1];
    try
    {
        // Read may throw before the caller owns the array, so it is freed here; buffer and size
        // are set only after success.
        Read(storedName, entry, bytes);
    }
    catch (...)
    {
        delete[] bytes;
        throw;
    }
    bytes[entry.size] = 0;
    buffer = bytes;
    size = entry.size;
}

void Unpacker::Load(const QFString& storedName, std::vector<char>& bytes)
{
    const Entry& entry = FindEntry(storedName);
    // One byte more than the file so the storage ends in 0.
    bytes.assign(static_cast<size_t>(entry.size) + 1, 0);
    Read(storedName, entry, bytes.data());
    // Drops the extra byte from the count but not from the storage: a 3-byte file is read into 4
    // bytes and leaves a size of 3.
    bytes.pop_back();
}
