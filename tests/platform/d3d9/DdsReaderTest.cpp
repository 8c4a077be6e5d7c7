/*
 * Feeds DDS files built in memory to ReadDds and checks what comes back. Good files of each tested
 * layout must give the right format, sides and pixels; damaged or unsupported ones must fail with
 * a fitting message; and cut files must fail at every length. The files come from ddsfile::Make,
 * with hand-made alpha bytes put before colour blocks by Concat where a format needs both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/DdsReader.h"
#include "tests/platform/d3d9/DdsFile.h"

using platform::d3d9::DdsImage;
using platform::d3d9::ReadDds;

namespace {

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Texel indices for ColorBlock: this one shows all four palette colours in each row, the others
// pick a single colour for the whole block.
const uint8_t kRow0123[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
const uint8_t kAll0[16] = {};
const uint8_t kAll1[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const uint8_t kAll3[16] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
constexpr uint16_t kRed565 = 0xF800, kBlue565 = 0x001F;

// A file and the result it must give. Just the listed pixels are compared, by their index row
// after row.
struct FormatCase
{
    const char* name;
    std::vector<uint8_t> file;
    D3DFORMAT format;
    uint32_t width, height;
    std::vector<std::pair<size_t, uint32_t>> pixels;  // index, 0xAARRGGBB
};

}  // namespace

TEST(DdsReader, DecodesEachFormat)
{
    using namespace ddsfile;
    // Two pixels stored as B, G, R, A, so the first reads as 0x40302010.
    const std::vector<uint8_t> bgra = {0x10, 0x20, 0x30, 0x40, 0xFF, 0x00, 0x00, 0x80};
    // In DXT1, c0 > c1 gives two colours at thirds, 2 * 255 / 3 = 0xAA and 255 / 3 = 0x55;
    // otherwise there is one halfway colour, 0x7F, and a transparent one. DXT3 alphas are nibbles,
    // low one first, so 0xF8 gives 0x88 and then 0xFF. DXT5 alphas use three-bit indices: 0x88,
    // 0x0E hold 0, 1, 2, 7, where index 2 is 6 * 255 / 7 = 0xDA. With end points 0 and 255, index
    // 2 is 255 / 5 = 0x33, and 6 and 7 mean 0 and 255.
    const FormatCase cases[] = {
        {"A8R8G8B8", Make(2, 1, kArgb32, bgra), D3DFMT_A8R8G8B8, 2, 1,
         {{0, 0x40302010}, {1, 0x800000FF}}},
        {"X8R8G8B8 ignores the unused byte", Make(2, 1, kXrgb32, bgra), D3DFMT_X8R8G8B8, 2, 1,
         {{0, 0xFF302010}, {1, 0xFF0000FF}}},
        {"A8B8G8R8 swaps red and blue", Make(2, 1, kAbgr32, bgra), D3DFMT_A8B8G8R8, 2, 1,
         {{0, 0x40102030}, {1, 0x80FF0000}}},
        {"R8G8B8 rows of odd width have no padding",
         Make(3, 1, kRgb24, {1, 2, 3, 4, 5, 6, 7, 8, 9}), D3DFMT_R8G8B8, 3, 1,
         {{0, 0xFF030201}, {1, 0xFF060504}, {2, 0xFF090807}}},
        {"DXT1 four colours", Make(4, 4, kDxt1, ColorBlock(kRed565, kBlue565, kRow0123)),
         D3DFMT_DXT1, 4, 4,
         {{0, 0xFFFF0000}, {1, 0xFF0000FF}, {2, 0xFFAA0055}, {3, 0xFF5500AA}, {15, 0xFF5500AA}}},
        {"DXT1 three colours and transparent",
         Make(4, 4, kDxt1, ColorBlock(kBlue565, kRed565, kRow0123)), D3DFMT_DXT1, 4, 4,
         {{0, 0xFF0000FF}, {1, 0xFFFF0000}, {2, 0xFF7F007F}, {3, 0x00000000}}},
        // The colour block of DXT3/5 always has four colours, even when c0 <= c1.
        {"DXT3 explicit alpha",
         Make(4, 4, kDxt3,
              Concat({0xF0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ColorBlock(0, 0xFFFF, kAll3))),
         D3DFMT_DXT3, 4, 4,
         {{0, 0x00AAAAAA}, {1, 0xFFAAAAAA}, {2, 0x88AAAAAA}, {3, 0xFFAAAAAA}}},
        {"DXT5 eight alphas",
         Make(4, 4, kDxt5,
              Concat({255, 0, 0x88, 0x0E, 0, 0, 0, 0}, ColorBlock(kRed565, kBlue565, kAll0))),
         D3DFMT_DXT5, 4, 4,
         {{0, 0xFFFF0000}, {1, 0x00FF0000}, {2, 0xDAFF0000}, {3, 0x24FF0000}, {4, 0xFFFF0000}}},
        {"DXT5 six alphas with 0 and 255",
         Make(4, 4, kDxt5,
              Concat({0, 255, 0xBE, 0, 0, 0, 0, 0}, ColorBlock(kRed565, kBlue565, kAll0))),
         D3DFMT_DXT5, 4, 4, {{0, 0x00FF0000}, {1, 0xFFFF0000}, {2, 0x33FF0000}, {3, 0x00FF0000}}},
        {"DXT1 sides that are not multiples of 4 cut the last blocks",
         Make(5, 3, kDxt1,
              Concat(ColorBlock(kRed565, kBlue565, kAll0), ColorBlock(kRed565, kBlue565, kAll1))),
         D3DFMT_DXT1, 5, 3, {{3, 0xFFFF0000}, {4, 0xFF0000FF}, {13, 0xFFFF0000}, {14, 0xFF0000FF}}},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DdsImage image;
        std::string error;
        ASSERT_TRUE(ReadDds(c.file.data(), c.file.size(), image, error)) << error;
        EXPECT_EQ(image.format, c.format);
        // Make leaves the mip count at 0, which must be read as one level.
        EXPECT_EQ(image.mipLevels, 1u);
        ASSERT_EQ(image.picture.width, c.width);
        ASSERT_EQ(image.picture.height, c.height);
        // Asserted first, because the loop below indexes the pixels without a check.
        ASSERT_EQ(image.picture.argb.size(), size_t(c.width) * c.height);
        for (const auto& [index, value] : c.pixels)
            EXPECT_EQ(image.picture.argb[index], value) << "pixel " << index;
    }
}

TEST(DdsReader, RejectsMalformedFilesWithAReason)
{
    using namespace ddsfile;
    // A good file; most cases differ from it in one place, so the message can be tied to that
    // change.
    const std::vector<uint8_t> dxt1 = Make(4, 4, kDxt1, ColorBlock(kRed565, kBlue565, kAll0));
    // Overwrites one 32-bit header field in a copy, at the byte offsets that Make uses: 4 for the
    // header size, 12 height, 16 width, 80 flags, 84 code.
    auto with = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> file = dxt1;
        Put(file, at, value);
        return file;
    };
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
        const char* error;
    } cases[] = {
        {"header cut short", std::vector<uint8_t>(dxt1.begin(), dxt1.begin() + 100), "header truncated"},
        {"wrong header size", with(4, 100), "header sizes"},
        {"zero width", with(16, 0), "size out of range"},
        {"huge height", with(12, 1u << 20), "size out of range"},
        {"data one byte short", std::vector<uint8_t>(dxt1.begin(), dxt1.end() - 1), "data truncated"},
        {"DX10 header", with(84, FourCC("DX10")), "block format"},
        {"16-bit pixels", Make(2, 2, kRgb565, std::vector<uint8_t>(8)), "pixel layout"},
        {"cube map", Make(4, 4, kDxt1, ColorBlock(0, 0, kAll0), 0x200), "cube maps"},
        {"no pixel format flags", with(80, 0), "neither RGB nor"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DdsImage image;
        std::string error;
        EXPECT_FALSE(ReadDds(c.file.data(), c.file.size(), image, error));
        // The listed text needs to be just a part of the message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Each prefix lies in a buffer of exactly its size, so a read past it is an
// out-of-bounds read under the sanitizers.
TEST(DdsReader, EveryTruncationFailsWithoutReadingPastTheEnd)
{
    using namespace ddsfile;
    // The data fit exactly: 8 x 4 in DXT5 is two blocks of 16 bytes, and 3 x 2 at 24 bits is 18
    // bytes. One byte less must therefore fail already.
    const std::vector<uint8_t> files[] = {
        Make(8, 4, kDxt5, std::vector<uint8_t>(32, 0x5A)),
        Make(3, 2, kRgb24, std::vector<uint8_t>(18, 0x5A)),
    };
    for (const std::vector<uint8_t>& file : files)
    {
        for (size_t size = 0; size < file.size(); ++size)
        {
            std::vector<uint8_t> prefix(file.begin(), file.begin() + size);
            DdsImage image;
            std::string error;
            EXPECT_FALSE(ReadDds(prefix.data(), prefix.size(), image, error)) << size;
        }
        // The whole file must load, which shows that the failures above come from the cut.
        DdsImage image;
        std::string error;
        EXPECT_TRUE(ReadDds(file.data(), file.size(), image, error)) << error;
    }
}
