#pragma once

#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/core/QFString.h"

// The one source of every data file: the "res" folder or the resource pack.
// Files are asked by key: the stored name without its last extension
// ("Image\LevelLoader\background"), compared without regard to case and with
// '/' equal to '\'. In folder mode the file itself is then opened by name
// without regard to case too, and only a regular file opens. Sounds and
// movies do not come through here.
class FileLoader
{
public:
    static FileLoader& GI();

    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    // Reads from the pack described by descriptionName ("res.xml").
    void OpenPack(const QFString& descriptionName);
    // Reads from a folder ("res"), listing every file below it.
    void ScanFolder(const QFString& folder);

    // The whole file in a new array of size + 1 bytes ending in 0; the caller
    // owns it (array delete).
    void Load(const QFString& key, char*& buffer, int& size);
    // The whole file; the storage holds a 0 byte behind the last one, so the
    // bytes can be parsed as zero-terminated text.
    void Load(const QFString& key, std::vector<char>& bytes);

    // The extension of the key's stored name, without the dot.
    QFString GetExtension(const QFString& key) const;

    bool IsPackMode() const { return packMode; }

private:
    FileLoader() = default;

    QFString FindStoredName(const QFString& key) const;
    FILE* OpenFile(const QFString& key, int& size);
    static void ReadAndClose(FILE* file, char* buffer, int n);
    void AddNames(const std::vector<QFString>& storedNames);

    QFString root;
    std::map<QFString, QFString, NameLess> keys;
    bool packMode = false;
};
