#pragma once

#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/core/QFString.h"

// Reads the resource pack: a description ("PackDescription" with
// "res_file_name" and one "File" element per stored file with "name",
// "offset" and "size") and the one data file holding every stored file's
// bytes as they are. Every run is checked to lie inside the data file. All
// errors are thrown as "Unpacker::" + text.
class Unpacker
{
public:
    static Unpacker& GI();

    ~Unpacker();
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;

    // Reads the description and opens the data file, both relative to the
    // current directory and found in any letter case. Replaces whatever was
    // open before.
    void Open(const QFString& descriptionName);
    // Appends every stored name in name order.
    void ListNames(std::vector<QFString>& names) const;
    // The whole file in a new array of size + 1 bytes ending in 0; the caller
    // owns it (array delete).
    void Load(const QFString& storedName, char*& buffer, int& size);
    // The whole file; the storage holds a 0 byte behind the last one.
    void Load(const QFString& storedName, std::vector<char>& bytes);

private:
    struct Entry
    {
        int size;
        int offset;
    };

    Unpacker() = default;
    const Entry& FindEntry(const QFString& storedName) const;
    void Read(const QFString& storedName, const Entry& entry, char* target);
    [[noreturn]] static void Throw(const QFString& text);

    FILE* data = nullptr;
    QFString dataName;
    QFString descriptionName;
    std::map<QFString, Entry, NameLess> entries;
};
