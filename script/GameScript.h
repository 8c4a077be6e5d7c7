#pragma once

#include <cstddef>
#include <vector>

#include "engine/resources/Resource.h"

// The text of one Lua script, kept by the script loader under its name. The
// bytes are the file's exactly, with no terminating 0 byte, and never empty:
// Lua takes them with their length, so a 0 byte inside stays part of the
// chunk.
class GameScript : public Resource
{
public:
    // The built-in fallback: a script that only reports that its body is
    // missing. Name "NoName", type "Unknown".
    GameScript();
    // The description's file bytes; an empty file gives one blank.
    explicit GameScript(const ResourceCP& description);

    const std::vector<char>& GetText() const { return text; }
    const char* GetData() const { return text.data(); }
    size_t GetSize() const { return text.size(); }

    // The fallback's text, 32 characters.
    static const char* FallbackBody();

private:
    std::vector<char> text;
};
