/*
 * Checks texture creation and picture loading on a recording device by comparing texture
 * descriptions, pixels and logged calls. The picture files are made in memory: Encode goes through
 * SDL, ddsfile builds DDS files, and claimedsize builds small files with very large sides. Load
 * passes the bytes to the D3DX loader with fixed settings, then DescOf and ReadTexture read the
 * result back. Tests of refusals also look at the log, to see whether a texture was made or
 * destroyed. The last test needs no device and calls the header reader and the decoder directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/ImageDecoder.h"
#include "tests/platform/d3d9/ClaimedSizeFiles.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/platform/d3d9/DdsFile.h"

using d3d9test::ReadTexture;
using platform::d3d9::DeviceOp;

namespace {

enum class FileType { Png, Bmp, Jpg };

// An image file of the given pixels (0xAARRGGBB), encoded by SDL.
std::vector<uint8_t> Encode(FileType type, int width, int height, const std::vector<uint32_t>& argb,
                            bool alpha)
{
    // The copy below runs by the length of argb, so argb must hold exactly width * height pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    std::memcpy(surface->pixels, argb.data(), argb.size() * 4);  // pitch is width * 4
    // Without alpha the picture is converted to 24-bit RGB, so the file has no alpha channel. With
    // alpha, saved is the same surface, which is why it is freed separately only when the two
    // differ.
    SDL_Surface* saved = alpha ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    // The memory stream cannot grow, so the encoded file has to fit into these 64 KiB.
    std::vector<uint8_t> buffer(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The 0 after out tells the savers to leave the stream open, as its position is still needed
    // below.
    int rc = type == FileType::Png   ? IMG_SavePNG_RW(saved, out, 0)
             : type == FileType::Bmp ? SDL_SaveBMP_RW(saved, out, 0)
                                     : IMG_SaveJPG_RW(saved, out, 0, 100);
    EXPECT_EQ(rc, 0) << SDL_GetError();
    // The position after saving is the file's length. It has to be read before the stream is
    // closed.
    buffer.resize(size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    if (saved != surface)
        SDL_FreeSurface(saved);
    SDL_FreeSurface(surface);
    return buffer;
}

// Loads a file with the settings these tests share. D3DFMT_UNKNOWN leaves the texture's format to
// the loader, D3DX_FILTER_NONE copies the picture without scaling it, and a colour key of 0 turns
// keying off. Default sides are rounded up to powers of two. The caller releases the texture on
// success.
HRESULT Load(IDirect3DDevice9* device, const std::vector<uint8_t>& file, IDirect3DTexture9** texture,
             D3DXIMAGE_INFO* info, uint32_t width = D3DX_DEFAULT, uint32_t height = D3DX_DEFAULT)
{
    return D3DXCreateTextureFromFileInMemoryEx(device, file.data(), uint32_t(file.size()), width, height,
                                               D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                               D3DX_FILTER_NONE, D3DX_DEFAULT, 0, info, nullptr, texture);
}

D3DSURFACE_DESC DescOf(IDirect3DTexture9* texture)
{
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    return desc;
}

}  // namespace

using D3DXCreateTextureTest = d3d9test::RecordingDeviceTest;

// Sides go up to the next power of two, so 100 x 60 becomes 128 x 64, a side that is one already
// stays, and 0 becomes 1. Formats can change too: 24-bit turns into X8R8G8B8, and A8B8G8R8 into
// A8R8G8B8.
TEST_F(D3DXCreateTextureTest, RoundsSidesToPowersOfTwoAndPicksTheDevicesFormat)
{
    const struct
    {
        // The first five fields are what is asked for, the made ones what the texture must report.
        uint32_t width, height, usage;
        D3DFORMAT format;
        D3DPOOL pool;
        uint32_t madeWidth, madeHeight;
        D3DFORMAT madeFormat;
    } cases[] = {
        {100, 60, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 128, 64, D3DFMT_A8R8G8B8},
        {64, 64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 64, 64, D3DFMT_A8R8G8B8},
        {1, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 1, 1, D3DFMT_A8R8G8B8},
        {256, 16, 0, D3DFMT_A8B8G8R8, D3DPOOL_MANAGED, 256, 16, D3DFMT_A8R8G8B8},
        {30, 30, 0, D3DFMT_R8G8B8, D3DPOOL_MANAGED, 32, 32, D3DFMT_X8R8G8B8},
        {640, 480, D3DUSAGE_DYNAMIC, D3DFMT_R8G8B8, D3DPOOL_DEFAULT, 1024, 512, D3DFMT_X8R8G8B8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " format " +
                     std::to_string(c.format));
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(D3DXCreateTexture(device, c.width, c.height, 1, c.usage, c.format, c.pool, &texture),
                  D3D_OK);
        D3DSURFACE_DESC desc = DescOf(texture);
        EXPECT_EQ(desc.Width, c.madeWidth);
        EXPECT_EQ(desc.Height, c.madeHeight);
        EXPECT_EQ(desc.Format, c.madeFormat);
        EXPECT_EQ(desc.Pool, c.pool);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // Both formats made here take four bytes a pixel, and rows must follow each other without
        // padding: 128 pixels give a pitch of 512.
        EXPECT_EQ(locked.Pitch, int32_t(c.madeWidth * 4));
        texture->UnlockRect(0);
        texture->Release();
    }
}

// Three requests must fail: dynamic usage in the managed pool, a width of 9000 where the device
// holds 8192, and the system memory pool.
TEST_F(D3DXCreateTextureTest, RefusesWhatTheDeviceCannotHold)
{
    // Starting from a pointer that is not null shows that a failed call sets it to null.
    IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(D3DXCreateTexture(device, 8, 8, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(D3DXCreateTexture(device, 9000, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXCreateTexture(device, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
}

// Walks one texture through its lock rules in order; later steps rely on the pixels written by
// earlier ones.
TEST_F(D3DXCreateTextureTest, LockRectGivesTheKeptPixelsOneLockAtATime)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(ReadTexture(texture), std::vector<uint32_t>(8, 0));  // new textures are zeros

    // The refused second lock writes to its own variable, so locked still describes the first
    // lock, which must stay usable.
    D3DLOCKED_RECT locked, again;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(texture->LockRect(0, &again, nullptr, 0), D3DERR_INVALIDCALL);
    // Element 5 of a texture 4 pixels wide is x = 1, y = 1. Indexing pBits directly works here
    // because the rows have no gaps.
    static_cast<uint32_t*>(locked.pBits)[5] = 0x11223344;
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    // The lock has already ended, so a second unlock is an error.
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(ReadTexture(texture)[5], 0x11223344u);
    // The bytes of A8R8G8B8 lie B, G, R, A in memory.
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const uint8_t* bytes = static_cast<const uint8_t*>(locked.pBits) + 5 * 4;
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
    texture->UnlockRect(0);

    // The right and bottom edges are exclusive, so this covers x 1 to 2 of row 1. pBits then
    // points at the rectangle's own corner: element 0 is pixel 1 * 4 + 1 = 5 of the texture.
    D3DRECT part{1, 1, 3, 2};
    ASSERT_EQ(texture->LockRect(0, &locked, &part, 0), D3D_OK);
    static_cast<uint32_t*>(locked.pBits)[0] = 0xAABBCCDD;
    texture->UnlockRect(0);
    EXPECT_EQ(ReadTexture(texture)[5], 0xAABBCCDDu);

    // The right edge, 5, lies beyond the width of 4.
    D3DRECT outside{2, 0, 5, 1};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    // The texture was made with one level, so level 1 does not exist.
    EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    texture->Release();

    // A default-pool texture without dynamic usage cannot be locked at all.
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3D_OK);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    texture->Release();
}

// Loads pictures whose sides are not all powers of two. The picture must sit unscaled in the top
// left corner, and the rest of the texture must be zero, even in opaque formats.
TEST_F(D3DXCreateTextureTest, FilesGoToTheTopLeftOfAPowerOfTwoTexture)
{
    const std::vector<uint32_t> pixels = {0xFF102030, 0x80FF0000, 0x00000000, 0xFF00FF00, 0x4000FF00, 0xFFFFFFFF};
    std::vector<uint32_t> opaque15(15);
    // Grey steps of 16, up to 0xFFE0E0E0 for i = 14, give every pixel its own value without a
    // carry from one channel into the next, so a misplaced pixel shows.
    for (size_t i = 0; i < opaque15.size(); ++i)
        opaque15[i] = 0xFF000000 | uint32_t(i * 0x101010);
    using namespace ddsfile;
    // A 6 x 2 picture needs two DXT5 blocks of 16 bytes. With zero bytes elsewhere, each texel
    // takes alpha end point 0 and colour end point 0, which gives opaque black.
    std::vector<uint8_t> opaqueBlackBlocks(32, 0);
    opaqueBlackBlocks[0] = opaqueBlackBlocks[16] = 0xFF;  // alpha end point 0 of each block
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t width, height;
        // fileFormat is what the image info reports and can differ from texFormat: the DXT5 file
        // is reported as DXT5 but unpacked into an A8R8G8B8 texture.
        D3DFORMAT fileFormat;
        D3DXIMAGE_FILEFORMAT fileType;
        uint32_t texWidth, texHeight;
        D3DFORMAT texFormat;
        std::vector<uint32_t> expected;  // the picture's pixels
    } cases[] = {
        {"png with alpha", Encode(FileType::Png, 3, 2, pixels, true), 3, 2, D3DFMT_A8R8G8B8, D3DXIFF_PNG,
         4, 2, D3DFMT_A8R8G8B8, pixels},
        {"24-bit bmp", Encode(FileType::Bmp, 5, 3, opaque15, false), 5, 3, D3DFMT_R8G8B8, D3DXIFF_BMP, 8, 4,
         D3DFMT_X8R8G8B8, opaque15},
        {"dxt5 dds", Make(6, 2, kDxt5, opaqueBlackBlocks), 6, 2, D3DFMT_DXT5, D3DXIFF_DDS, 8, 2,
         D3DFMT_A8R8G8B8, std::vector<uint32_t>(12, 0xFF000000)},
        {"24-bit dds", Make(3, 1, kRgb24, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 3, 1, D3DFMT_R8G8B8, D3DXIFF_DDS, 4,
         1, D3DFMT_X8R8G8B8, {0xFF030201, 0xFF060504, 0xFF090807}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        IDirect3DTexture9* texture = nullptr;
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(Load(device, c.file, &texture, &info), D3D_OK);
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.Format, c.fileFormat);
        EXPECT_EQ(info.ImageFileFormat, c.fileType);
        D3DSURFACE_DESC desc = DescOf(texture);
        EXPECT_EQ(desc.Width, c.texWidth);
        EXPECT_EQ(desc.Height, c.texHeight);
        EXPECT_EQ(desc.Format, c.texFormat);
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        std::vector<uint32_t> got = ReadTexture(texture);
        for (uint32_t y = 0; y < c.texHeight; ++y)
            for (uint32_t x = 0; x < c.texWidth; ++x)
            {
                // The two arrays have different row lengths. For the 5 x 3 bitmap in its 8 x 4
                // texture, pixel (1, 2) is expected[11] but got[17], while (5, 0) and the whole of
                // row 3 must be 0.
                uint32_t want = x < c.width && y < c.height ? c.expected[y * c.width + x] : 0;
                EXPECT_EQ(got[y * c.texWidth + x], want) << "at " << x << "," << y;
            }
        texture->Release();
    }
}

// JPEG is lossy, so a single-coloured picture is used and its channels are compared with a
// tolerance.
TEST_F(D3DXCreateTextureTest, JpegKeepsItsSizeAndRoughlyItsColour)
{
    std::vector<uint8_t> file = Encode(FileType::Jpg, 12, 5, std::vector<uint32_t>(60, 0xFF3366CC), false);
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(Load(device, file, &texture, &info), D3D_OK);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_JPG);
    EXPECT_EQ(info.Width, 12u);
    EXPECT_EQ(info.Height, 5u);
    EXPECT_EQ(DescOf(texture).Width, 16u);
    EXPECT_EQ(DescOf(texture).Format, D3DFMT_X8R8G8B8);
    // Pixel (6, 2) lies well inside the 12 x 5 picture. Rows are 16 pixels long here, the rounded
    // width of the texture.
    uint32_t pixel = ReadTexture(texture)[2 * 16 + 6];
    // JPEG stores no alpha, so the loader has to fill in 0xFF exactly; the other channels may be
    // off by up to 4.
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 0x33, 4);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 0x66, 4);
    EXPECT_NEAR(int(pixel & 0xFF), 0xCC, 4);
    texture->Release();
}

// Loads one file twice, first with its own sides kept and then with smaller ones asked for.
TEST_F(D3DXCreateTextureTest, AskedSizesCutThePictureAndNonPowerOfTwoKeepsIt)
{
    // The blue channel holds the pixel's index, so the result shows which pixels were kept.
    std::vector<uint32_t> pixels(6);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000 | uint32_t(i);
    std::vector<uint8_t> file = Encode(FileType::Png, 3, 2, pixels, true);
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};

    // The special value keeps the sides as they are in the file, so 3 stays 3 instead of becoming
    // 4 and the pixels match without any filling.
    ASSERT_EQ(Load(device, file, &texture, &info, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2), D3D_OK);
    EXPECT_EQ(DescOf(texture).Width, 3u);
    EXPECT_EQ(ReadTexture(texture), pixels);
    texture->Release();

    // With no filter the picture is cut, not shrunk: a 2 x 1 texture gets the first two pixels of
    // the first row.
    ASSERT_EQ(Load(device, file, &texture, &info, 2, 1), D3D_OK);
    EXPECT_EQ(ReadTexture(texture), (std::vector<uint32_t>{0xFF000000, 0xFF000001}));
    EXPECT_EQ(info.Width, 3u);  // the file's, not the texture's
    texture->Release();
}

// Undecodable data must give D3DXERR_INVALIDDATA, while an empty size counts as a wrong call and
// gives D3DERR_INVALIDCALL.
TEST_F(D3DXCreateTextureTest, UndecodableBytesFailWithoutMakingATexture)
{
    std::vector<uint8_t> png = Encode(FileType::Png, 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF), true);
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    // The short DDS has 4 data bytes, where its single DXT1 block takes 8.
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
        HRESULT result;
    } cases[] = {
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), D3DXERR_INVALIDDATA},
        {"gif", std::vector<uint8_t>(gif.begin(), gif.end()), D3DXERR_INVALIDDATA},
        {"text", {'h', 'e', 'l', 'l', 'o'}, D3DXERR_INVALIDDATA},
        {"dds cut short", ddsfile::Make(4, 4, ddsfile::kDxt1, std::vector<uint8_t>(4)), D3DXERR_INVALIDDATA},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A non-null start value shows that failure clears the pointer.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        D3DXIMAGE_INFO info{};
        EXPECT_EQ(Load(device, c.file, &texture, &info), c.result);
        EXPECT_EQ(texture, nullptr);
    }
    // The pointer is good and the bytes are a whole PNG; it is the size of 0 alone that must be
    // refused.
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, png.data(), 0, D3DX_DEFAULT, D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                  D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr,
                                                  &texture),
              D3DERR_INVALIDCALL);
    // The log is new for this test, so zero covers the loop and the last call: decoding fails
    // before a texture is asked for.
    EXPECT_EQ(log->Count(DeviceOp::CreateTexture), 0u);
}

// Makes the load fail after the texture exists, to show that the loader does not leak it.
TEST_F(D3DXCreateTextureTest, AFailedLockReleasesTheNewTexture)
{
    std::vector<uint8_t> file = ddsfile::Make(3, 1, ddsfile::kRgb24, std::vector<uint8_t>(9));
    // Set up before the load, so that creation succeeds and the loader's own lock of the new
    // texture is the call that fails.
    log->FailNext(DeviceOp::LockRect, D3DERR_INVALIDCALL);
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    // The error of the lock is passed on unchanged.
    EXPECT_EQ(Load(device, file, &texture, &info), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    // These two assert, because the line after them reads element 0 of both lists.
    ASSERT_EQ(log->Calls(DeviceOp::CreateTexture).size(), 1u);
    ASSERT_EQ(log->Calls(DeviceOp::DestroyTexture).size(), 1u);
    // The destroyed object must be the one that was created.
    EXPECT_EQ(log->Calls(DeviceOp::DestroyTexture)[0].object, log->Calls(DeviceOp::CreateTexture)[0].object);
}

// The sides in a file's header are held against the device's limits before its pixels are
// unpacked. At four bytes a pixel, the 20000 x 20000 picture would take 1.6 GB.
TEST_F(D3DXCreateTextureTest, PicturesLargerThanTheDeviceHoldsAreRefusedBeforeDecoding)
{
    D3DCAPS9 caps{};
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    // The cases below are built around this limit, 8193 being one too many, so a device with
    // another limit has to stop the test here.
    ASSERT_EQ(caps.MaxTextureWidth, 8192u);
    ASSERT_EQ(caps.MaxTextureHeight, 8192u);

    // Small, the same files are real pictures.
    for (const std::vector<uint8_t>& file : {claimedsize::BlackPng(300, 20), claimedsize::BlackRleBmp(300, -20)})
    {
        // Loading these proves that the larger files are refused for their size and not for being
        // broken. The bitmap's height of -20 must be reported as 20.
        IDirect3DTexture9* texture = nullptr;
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(Load(device, file, &texture, &info), D3D_OK);
        EXPECT_EQ(info.Width, 300u);
        EXPECT_EQ(info.Height, 20u);
        EXPECT_EQ(ReadTexture(texture)[0], 0xFF000000u);
        texture->Release();
    }

    // Decoded, these would take gigabytes and seconds.
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"png of 20000 x 20000", claimedsize::BlackPng(20000, 20000)},
        {"run-length bmp of 30000 x 30000", claimedsize::BlackRleBmp(30000, 30000)},
        {"bmp of 8193 rows top-down", claimedsize::BlackRleBmp(1, -8193)},
        {"png one column too wide", claimedsize::BlackPng(8193, 1)},
        {"dds of 16384 x 4", ddsfile::Make(16384, 4, ddsfile::kDxt1, std::vector<uint8_t>(size_t(16384 / 4) * 8))},
    };
    // The two small pictures have made textures already, so the final check compares with this
    // count instead of zero.
    const size_t madeBefore = log->Count(DeviceOp::CreateTexture);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto start = std::chrono::steady_clock::now();
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        D3DXIMAGE_INFO info{};
        EXPECT_EQ(Load(device, c.file, &texture, &info), D3DERR_INVALIDCALL);
        EXPECT_EQ(texture, nullptr);
        // The time limit is there to notice a loader that unpacks a huge picture first and refuses
        // it afterwards.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
    EXPECT_EQ(log->Count(DeviceOp::CreateTexture), madeBefore);
}

// Reads sides from the headers of four file types, then tries the decoder's own size limit. A
// failure must come with an error text.
TEST(ImageHeaders, SizesAreReadWithoutDecoding)
{
    using platform::d3d9::ReadImageSize;
    const std::vector<uint8_t> png = claimedsize::BlackPng(20000, 123);
    // The frame header gives the height before the width, high byte first: 0x01 0x2C is 300 and
    // 0x02 0x58 is 600.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xFF, 0xC2, 0, 11, 8, 0x01, 0x2C, 0x02, 0x58, 1, 1, 0x11, 0};
    // The cuts fall inside the size fields: 20 bytes of the PNG end after its width, and 16 bytes
    // of the JPEG end after its height. A negative BMP height means top-down rows and is read as
    // 30000, but a negative width is an error.
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
        bool known;
        uint32_t width, height;
    } cases[] = {
        {"png", png, true, 20000, 123},
        {"png without its IHDR", std::vector<uint8_t>(png.begin(), png.begin() + 20), false, 0, 0},
        {"bmp top-down", claimedsize::BlackRleBmp(7, -30000), true, 7, 30000},
        {"bmp of negative width", claimedsize::BlackRleBmp(-7, 3), false, 0, 0},
        {"jpeg after a segment and fill bytes", jpeg, true, 600, 300},
        {"jpeg cut inside its frame header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 16), false, 0, 0},
        {"jpeg without a frame", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, false, 0, 0},
        {"dds", ddsfile::Make(8, 4, ddsfile::kDxt1, std::vector<uint8_t>(16)), true, 8, 4},
        {"text", {'h', 'i'}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No known case has a side of 1, so a value left unwritten is noticed.
        uint32_t width = 1, height = 1;
        std::string error;
        EXPECT_EQ(ReadImageSize(c.file.data(), c.file.size(), width, height, error), c.known) << error;
        if (c.known)
        {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        else
            EXPECT_FALSE(error.empty());
    }

    // The decoder's own limit, for callers without a device.
    platform::d3d9::DecodedImage image;
    std::string error;
    // The file is a valid PNG, and its width of 20000 alone exceeds the limit passed as the last
    // argument.
    EXPECT_FALSE(platform::d3d9::DecodeImage(png.data(), png.size(), image, error, 16384));
    EXPECT_EQ(error, "image of 20000x123 is larger than 16384x16384");
    // A refused picture must leave no pixels behind.
    EXPECT_TRUE(image.picture.argb.empty());
}
