/*
 * Checks the eight plain bytes at the start of a SWF file, then reads the stage rectangle, rate
 * and frame count from the body behind them. A compressed body first goes through Inflate, which
 * produces only as many bytes as the longest header needs. BitReader then takes the rectangle's
 * fields, which ignore byte boundaries, and BytesUsed gives the byte where the plain fields
 * resume. Each failure sets error and returns false.
 */
#include "platform/flash/SwfHeader.h"

#include <zlib.h>

#include <vector>

namespace platform::flash {
namespace {

// After the signature, version and length: the stage RECT (5 bits of field
// size, then four fields of that size), the rate (8.8) and the frame count.
// 5 + 4 * 31 bits round up to 17 bytes, then 4 more.
constexpr size_t kLongestBody = 17 + 4;

// Takes bits from the highest of each byte down: the first five bits of 0x78 (01111000) are 15. A
// read past the end fails, with the bits before it already consumed.
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Read(int bits, uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < bits; ++i)
        {
            if (position / 8 >= size)
                return false;
            uint32_t bit = (data[position / 8] >> (7 - position % 8)) & 1u;
            value = (value << 1) | bit;
            ++position;
        }
        return true;
    }

    bool ReadSigned(int bits, int32_t& value)
    {
        uint32_t raw = 0;
        if (!Read(bits, raw))
            return false;
        // Extends the sign: five bits 11110 are 30, and setting the bits above them gives -2.
        // Widths 0 and 32 are left out, as the shifts would be undefined; a width of 0 yields 0.
        if (bits > 0 && bits < 32 && (raw & (1u << (bits - 1))))
            raw |= ~((1u << bits) - 1u);
        value = static_cast<int32_t>(raw);
        return true;
    }

    // Rounds up to whole bytes: 5 + 4 * 15 is 65 bits, so 9 bytes.
    size_t BytesUsed() const { return (position + 7) / 8; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// Inflates up to want bytes of the stream that follows the first eight.
bool Inflate(const uint8_t* data, size_t size, size_t want, std::vector<uint8_t>& out, std::string& error)
{
    out.assign(want, 0);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
    {
        error = "the compressed stream cannot be read";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(want);
    int result = Z_OK;
    // Stops when enough has come out, the input is used up, or zlib reports an end or an error.
    while (stream.avail_out > 0 && stream.avail_in > 0 && result == Z_OK)
        result = inflate(&stream, Z_NO_FLUSH);
    size_t produced = want - stream.avail_out;
    inflateEnd(&stream);
    // Running out of input is no error here: the caller gets what was produced, and a header that
    // needs more fails there as cut short.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
    {
        error = "the compressed stream is broken";
        return false;
    }
    out.resize(produced);
    return true;
}

}  // namespace

bool ReadSwfHeader(const uint8_t* data, size_t size, SwfHeader& header, std::string& error)
{
    // Clears the values of an earlier call. A failure further down can still leave some fields
    // filled, so header counts only when true is returned.
    header = SwfHeader();
    if (size < 8)
    {
        error = "the file is too short for a SWF header";
        return false;
    }
    if (data[1] != 'W' || data[2] != 'S' || (data[0] != 'F' && data[0] != 'C'))
    {
        error = data[0] == 'Z' && data[1] == 'W' && data[2] == 'S' ? "LZMA-compressed movies are not supported"
                                                                     : "not a SWF file";
        return false;
    }
    header.compressed = data[0] == 'C';
    header.version = data[3];
    // Put together byte by byte, lowest first, so neither the host's byte order nor alignment
    // matters.
    header.fileLength = uint32_t(data[4]) | (uint32_t(data[5]) << 8) | (uint32_t(data[6]) << 16) |
                        (uint32_t(data[7]) << 24);

    std::vector<uint8_t> inflated;
    const uint8_t* body = data + 8;
    size_t bodySize = size - 8;
    if (header.compressed)
    {
        if (!Inflate(body, bodySize, kLongestBody, inflated, error))
            return false;
        // body now points into inflated, which has to live until the last field is read.
        body = inflated.data();
        bodySize = inflated.size();
    }

    BitReader bits(body, bodySize);
    uint32_t fieldBits = 0;
    if (!bits.Read(5, fieldBits) || !bits.ReadSigned(int(fieldBits), header.xMin) ||
        !bits.ReadSigned(int(fieldBits), header.xMax) || !bits.ReadSigned(int(fieldBits), header.yMin) ||
        !bits.ReadSigned(int(fieldBits), header.yMax))
    {
        error = "the SWF header is cut short";
        return false;
    }
    size_t at = bits.BytesUsed();
    if (bodySize < at + 4)
    {
        error = "the SWF header is cut short";
        return false;
    }
    // The low byte, stored first, is the fraction: 0x80 0x0C is 12 + 128 / 256, or 12.5.
    header.frameRate = body[at + 1] + body[at] / 256.0;
    header.frameCount = int(body[at + 2]) | (int(body[at + 3]) << 8);
    // Widened: the fields may hold anything up to 31 bits.
    if (int64_t(header.xMax) - header.xMin < 20 || int64_t(header.yMax) - header.yMin < 20 ||
        int64_t(header.xMax) - header.xMin > 0x7FFFFFFF || int64_t(header.yMax) - header.yMin > 0x7FFFFFFF)
    {
        error = "the SWF stage has no size";
        return false;
    }
    // Here both sides span at least 20 twips, so Width and Height are at least 1 and their
    // subtractions fit an int.
    return true;
}

}  // namespace platform::flash
