#pragma once

// The cost of a game's files without the game: each read whole, then decoded
// as what it holds, the baseline a load or a start is measured against.

#include <benchmark/benchmark.h>
#include <lua.hpp>
#include <tinyxml.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/d3d9/ImageDecoder.h"

namespace bench {

struct FileCosts
{
    size_t files = 0, bytes = 0, images = 0, documents = 0, scripts = 0, sounds = 0, others = 0;
};

inline bool StartsWith(const std::vector<char>& bytes, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}

inline bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Pictures to pixels, XML to a document, Lua to a compiled chunk. Sounds
// are only read: the game starts them from the sound cache, which keeps them
// decoded. A file that cannot be opened is left out.
inline FileCosts ReadAndDecode(const std::vector<std::string>& paths)
{
    FileCosts costs;
    lua_State* L = luaL_newstate();
    for (const std::string& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t size = bytes.size();
        bytes.push_back(0);
        ++costs.files;
        costs.bytes += size;
        uint32_t width = 0, height = 0;
        std::string error;
        if (platform::d3d9::ReadImageSize(bytes.data(), size, width, height, error))
        {
            platform::d3d9::DecodedImage image;
            platform::d3d9::DecodeImage(bytes.data(), size, image, error);
            ++costs.images;
        }
        else if (StartsWith(bytes, "RIFF"))
            ++costs.sounds;
        else if (EndsWith(path, ".lua"))
        {
            if (luaL_loadbuffer(L, bytes.data(), size, path.c_str()) == LUA_OK)
                ++costs.scripts;
            lua_settop(L, 0);
        }
        else if (StartsWith(bytes, "<") || StartsWith(bytes, "\xEF\xBB\xBF<"))
        {
            TiXmlDocument document;
            document.Parse(bytes.data());
            ++costs.documents;
        }
        else
            ++costs.others;
    }
    lua_close(L);
    return costs;
}

// What was read, as the benchmark's counters beside its timings.
inline void ReportFileCosts(benchmark::State& state, const FileCosts& costs)
{
    state.counters["files"] = static_cast<double>(costs.files);
    state.counters["kb"] = static_cast<double>(costs.bytes) / 1024;
    state.counters["images"] = static_cast<double>(costs.images);
    state.counters["xml"] = static_cast<double>(costs.documents);
    state.counters["lua"] = static_cast<double>(costs.scripts);
    state.counters["sounds"] = static_cast<double>(costs.sounds);
    state.counters["other_files"] = static_cast<double>(costs.others);
}

}  // namespace bench
