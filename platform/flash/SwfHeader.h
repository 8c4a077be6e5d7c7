#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::flash {

// What the header of a SWF file says about its movie.
struct SwfHeader
{
    bool compressed = false;    // "CWS": zlib after the first eight bytes
    int version = 0;
    uint32_t fileLength = 0;    // as the file states it, uncompressed
    // The stage rectangle in twips (1/20 pixel).
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double frameRate = 0;       // frames per second, as stored (8.8 fixed point)
    int frameCount = 0;

    int Width() const { return (xMax - xMin) / 20; }
    int Height() const { return (yMax - yMin) / 20; }
};

// How many bytes from the start of a file the reader may need: enough for
// the longest header, and for a compressed one a generous share of its
// stream (a zlib stream may begin with empty blocks).
constexpr size_t SwfHeaderReadSize = 4096;

// Reads the header from the first bytes of a file: uncompressed ("FWS") or
// zlib-compressed ("CWS") movies. Other signatures (LZMA "ZWS" included), a
// header cut short, a stage of no or negative size and a broken compressed
// stream fail with a message in error. Nothing past size is read.
bool ReadSwfHeader(const uint8_t* data, size_t size, SwfHeader& header, std::string& error);

}  // namespace platform::flash
