// Writes the seeds of the SWF header target into a folder: plain and
// compressed headers of a few stage sizes and field widths, and one cut
// short. They are bytes, so the build makes them rather than the repository
// keeping them.
//   make_swf_seeds <folder>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds one SWF file in memory: the body is packed bit by bit, then the eight leading bytes are
// put before it. The field width must leave the sign bit clear: 16000 fits in 15 bits because it
// is below 16384.
std::vector<uint8_t> Header(char signature, int fieldBits, int32_t xMax, int32_t yMax, int rate, int frames)
{
    std::vector<bool> bits;
    // The width itself takes five bits, highest first, so 15 becomes 01111 and 31 is the largest
    // it can state.
    for (int i = 4; i >= 0; --i)
        bits.push_back((fieldBits >> i) & 1);
    for (int32_t field : {0, xMax, 0, yMax})
        for (int i = fieldBits - 1; i >= 0; --i)
            bits.push_back((uint32_t(field) >> i) & 1);
    // The rectangle ends on a whole byte: width 15 gives 5 + 4 * 15 = 65 bits, padded to 72, or 9
    // bytes.
    while (bits.size() % 8)
        bits.push_back(false);
    std::vector<uint8_t> body;
    for (size_t i = 0; i < bits.size(); i += 8)
    {
        uint8_t byte = 0;
        for (int k = 0; k < 8; ++k)
            byte = uint8_t((byte << 1) | bits[i + k]);
        body.push_back(byte);
    }
    // The rate is 8.8 fixed point with its fraction byte first, and the frame count is
    // little-endian: 150 is stored as 0x96, 0x00.
    body.insert(body.end(), {0, uint8_t(rate), uint8_t(frames), uint8_t(frames >> 8)});
    // A ShowFrame and an End tag.
    body.insert(body.end(), {0x40, 0x00, 0x00, 0x00});
    std::vector<uint8_t> file = {uint8_t(signature), 'W', 'S', 10};
    // Taken before compression, since the field states the unpacked length, these eight bytes
    // included.
    uint32_t length = uint32_t(body.size() + 8);
    for (int i = 0; i < 4; ++i)
        file.push_back(uint8_t(length >> (8 * i)));
    if (signature == 'C')
    {
        // Starts as the room available; compress replaces it with the size used, to which the
        // buffer is then trimmed.
        uLongf packedSize = compressBound(uLong(body.size()));
        std::vector<uint8_t> packed(packedSize);
        compress(packed.data(), &packedSize, body.data(), uLong(body.size()));
        packed.resize(packedSize);
        body = packed;
    }
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write, and a failed flush
    // counts too.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<uint8_t> cut = Header('F', 15, 16000, 12000, 25, 100);
    // Eight leading bytes and three of the rectangle's nine remain, so the cut falls inside the
    // rectangle.
    cut.resize(11);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } seeds[] = {
        {"plain_800x600", Header('F', 15, 16000, 12000, 25, 150)},
        {"compressed_800x600", Header('C', 15, 16000, 12000, 25, 150)},
        {"plain_wide_fields", Header('F', 31, 20000, 20000, 12, 1)},
        {"compressed_tiny", Header('C', 6, 20, 20, 1, 0)},
        {"cut_short", cut},
    };
    for (const auto& seed : seeds)
        if (!Write(folder + "/" + seed.name, seed.bytes))
        {
            std::fprintf(stderr, "make_swf_seeds: cannot write %s/%s\n", folder.c_str(), seed.name);
            return 1;
        }
    return 0;
}
