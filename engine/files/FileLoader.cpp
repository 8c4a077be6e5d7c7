/*
 * Finds data files by key and reads them whole, from a folder or from the pack. OpenPack and
 * ScanFolder replace the key table and set packMode; Load then goes either to Unpacker or through
 * OpenFile and ReadAndClose. Nothing here locks, so the source has to be chosen before several
 * threads load.
 */
#include "engine/files/FileLoader.h"

#include "engine/files/FileNames.h"
#include "engine/files/Unpacker.h"
#include "platform/FileSystem.h"

FileLoader& FileLoader::GI()
{
    static FileLoader instance;
    return instance;
}

void FileLoader::OpenPack(const QFString& descriptionName)
{
    Unpacker::GI().Open(descriptionName);
    std::vector<QFString> names;
    Unpacker::GI().ListNames(names);
    root = QFString();
    keys.clear();
    AddNames(names);
    packMode = true;
}

void FileLoader::ScanFolder(const QFString& folder)
{
    root = folder;
    std::vector<QFString> names;
    ListFolder(folder, names);
    keys.clear();
    AddNames(names);
    packMode = false;
}

void FileLoader::AddNames(const std::vector<QFString>& storedNames)
{
    // emplace keeps the first entry: with a.jpg listed before a.png, the key a means a.jpg.
    for (const QFString& stored : storedNames)
        keys.emplace(RemoveExtension(stored), stored);
}

QFString FileLoader::FindStoredName(const QFString& key) const
{
    auto it = keys.find(key);
    // An unlisted key is tried as the stored name itself, so in folder mode a missing file only
    // shows when OpenFile throws.
    return it == keys.end() ? key : it->second;
}

FILE* FileLoader::OpenFile(const QFString& key, int& size)
{
    QFString path = root + "\\" + FindStoredName(key);
    // Read only: an installed game may not be writable.
    FILE* file = platform::OpenFile(path.str(), "rb");
    if (!file)
        throw "FileLoader::Load-> cant open file " + key;
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        end = std::ftell(file);
    // The limit is one below the largest 32-bit int, so the size plus the closing 0 byte still
    // fits.
    if (end < 0 || end > 0x7FFFFFFE || std::fseek(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        throw "FileLoader::Load-> cant open file " + key;
    }
    size = static_cast<int>(end);
    return file;
}

void FileLoader::ReadAndClose(FILE* file, char* buffer, int n)
{
    size_t got = n > 0 ? std::fread(buffer, 1, static_cast<size_t>(n), file) : 0;
    // A file that shrank since its size was taken reads as zeros behind.
    for (size_t i = got; i < static_cast<size_t>(n); ++i)
        buffer[i] = 0;
    std::fclose(file);
}

void FileLoader::Load(const QFString& key, char*& buffer, int& size)
{
    if (packMode)
    {
        Unpacker::GI().Load(FindStoredName(key), buffer, size);
        return;
    }
    int n = 0;
    // OpenFile throws before the array is allocated, and the outputs are set last, so a file that
    // cannot be opened leaves buffer and size as they were.
    FILE* file = OpenFile(key, n);
    char* bytes = new char[static_cast<size_t>(n) + 1];
    ReadAndClose(file, bytes, n);
    bytes[n] = 0;
    buffer = bytes;
    size = n;
}

void FileLoader::Load(const QFString& key, std::vector<char>& bytes)
{
    if (packMode)
    {
        Unpacker::GI().Load(FindStoredName(key), bytes);
        return;
    }
    int n = 0;
    FILE* file = OpenFile(key, n);
    // For a 5-byte file, 6 bytes are assigned and pop_back lowers the size to 5 without
    // reallocating.
    bytes.assign(static_cast<size_t>(n) + 1, 0);
    ReadAndClose(file, bytes.data(), n);
    bytes.pop_back();
}

QFString FileLoader::GetExtension(const QFString& key) const
{
    auto it = keys.find(key);
    // Unlike Load, this cannot fall back on the key, since only the stored name carries the
    // extension.
    if (it == keys.end())
        throw "FileLoader::GetExtension-> cant find file " + key;
    return GetFileExtension(it->second);
}
