#pragma once

// Real picture files whose size costs nothing to store: every pixel black,
// so a PNG of 20000 x 20000 pixels is a few hundred kilobytes and a
// run-length BMP of any size a thousand bytes. Decoding either takes the
// memory of the whole picture, as its header gives it.

#include <cstdint>
#include <vector>

namespace claimedsize {

namespace detail {

inline void Put32(std::vector<uint8_t>& out, uint32_t v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

inline uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    Put32(out, uint32_t(body.size()), true);
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc32(out.data() + start, out.size() - start), true);
}

// Deflate's bits, first bit lowest; Huffman codes go highest bit first.
struct Bits
{
    std::vector<uint8_t> bytes;
    int used = 8;

    void Put(uint32_t value, int count, bool codeOrder)
    {
        for (int i = 0; i < count; ++i)
        {
            uint32_t bit = codeOrder ? (value >> (count - 1 - i)) & 1 : (value >> i) & 1;
            if (used == 8)
            {
                bytes.push_back(0);
                used = 0;
            }
            bytes.back() |= uint8_t(bit << used++);
        }
    }
};

// A zlib stream of count zero bytes: one fixed-code block of a literal zero
// and copies of 258 bytes from one byte back.
inline std::vector<uint8_t> ZlibZeros(uint64_t count)
{
    Bits bits;
    bits.bytes = {0x78, 0x01};
    bits.Put(1, 1, false);  // last block
    bits.Put(1, 2, false);  // fixed codes
    const uint32_t literalZero = 0x30;  // 8 bits
    bits.Put(literalZero, 8, true);
    uint64_t left = count - 1;
    for (; left >= 258; left -= 258)
    {
        bits.Put(0xC5, 8, true);  // length 258
        bits.Put(0, 5, true);     // distance 1
    }
    for (; left > 0; --left)
        bits.Put(literalZero, 8, true);
    bits.Put(0, 7, true);  // end of block
    // Adler-32 of zeros: the sum stays 1, the second sum grows by 1 a byte.
    uint32_t adler = (uint32_t(count % 65521) << 16) | 1;
    Put32(bits.bytes, adler, true);
    return bits.bytes;
}

}  // namespace detail

// A black 1-bit greyscale PNG.
inline std::vector<uint8_t> BlackPng(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    detail::Put32(header, width, true);
    detail::Put32(header, height, true);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, deflate, filter 0, no interlace
    detail::PngChunk(out, "IHDR", header);
    const uint64_t rowBytes = 1 + (uint64_t(width) + 7) / 8;  // filter byte + pixels
    detail::PngChunk(out, "IDAT", detail::ZlibZeros(rowBytes * height));
    detail::PngChunk(out, "IEND", {});
    return out;
}

// A black 8-bit run-length BMP (its data end at once: every pixel is colour
// 0). A negative height stores the rows top-down.
inline std::vector<uint8_t> BlackRleBmp(int32_t width, int32_t height)
{
    const uint32_t paletteBytes = 256 * 4, dataOffset = 14 + 40 + paletteBytes;
    const std::vector<uint8_t> data = {0, 1};  // end of bitmap
    std::vector<uint8_t> out = {'B', 'M'};
    detail::Put32(out, dataOffset + uint32_t(data.size()), false);
    detail::Put32(out, 0, false);
    detail::Put32(out, dataOffset, false);
    detail::Put32(out, 40, false);
    detail::Put32(out, uint32_t(width), false);
    detail::Put32(out, uint32_t(height), false);
    out.insert(out.end(), {1, 0, 8, 0});  // one plane, 8 bits
    detail::Put32(out, 1, false);         // BI_RLE8
    detail::Put32(out, uint32_t(data.size()), false);
    detail::Put32(out, 2835, false);
    detail::Put32(out, 2835, false);
    detail::Put32(out, 256, false);
    detail::Put32(out, 0, false);
    out.resize(out.size() + paletteBytes, 0);  // all black
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace claimedsize
