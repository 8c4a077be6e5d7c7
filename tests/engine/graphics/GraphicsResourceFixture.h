/*
 * Gives resource tests a complete small world to load from. The helpers produce picture bytes in
 * memory, Put turns them into files the loaders can find, and the fixture keeps the engine's
 * singletons, the current folder and the texture device in step. Set-up runs from files to folder
 * to resources to device, and tear-down unloads resources before it lets the device go. A derived
 * fixture must call the base SetUp before its first Put.
 */
#pragma once

// Textures, images and animations loaded for real: picture files written by
// the test into a "res" folder, the engine's loaders registered as the
// kernel does, the fallbacks described in a registry list, and a recording
// device to make the textures on.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureDevice.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/TransformImageLoader.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "tests/platform/d3d9/D3D9TestSupport.h"
#include "tests/platform/d3d9/DdsFile.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {

// A picture file of one colour (0xAARRGGBB), PNG or BMP, encoded by SDL.
inline std::string Picture(int width, int height, uint32_t argb = 0xFF336699, bool bmp = false)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    // The memory stream cannot grow. A picture that encodes to more than 65536 bytes makes the
    // save fail, which the check on rc reports.
    std::vector<char> buffer(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The final 0 keeps the stream open after saving, because its position is still needed for the
    // length.
    int rc = bmp ? SDL_SaveBMP_RW(surface, out, 0) : IMG_SavePNG_RW(surface, out, 0);
    EXPECT_EQ(rc, 0) << SDL_GetError();
    buffer.resize(size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(buffer.begin(), buffer.end());
}

// An uncompressed 32-bit DDS file of one colour.
inline std::string Dds(uint32_t width, uint32_t height)
{
    // Four bytes per pixel, all 0x80. Casting the width first keeps the product from being
    // computed in 32 bits.
    std::vector<uint8_t> data(size_t(width) * height * 4, 0x80);
    std::vector<uint8_t> file = ddsfile::Make(width, height, ddsfile::kArgb32, data);
    return std::string(file.begin(), file.end());
}

class GraphicsResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sleeps().clear();
        // The lambda captures nothing and reaches the list through the static sleeps(). That list
        // outlives a single test, hence the clear before it.
        Texture::SetRetrySleep([](int ms) { sleeps().push_back(ms); });
        // The fallbacks form a chain, each naming the one before it by resource name: texture,
        // image, transform image, animation frame.
        dir.Write("res/Fallback/texture.png", Picture(8, 8, 0xFFFF00FF));
        dir.Write("res/Fallback/image.xml", "<Image Texture_name=\"engine_texture_guarantee\"/>");
        dir.Write("res/Fallback/transform_image.xml",
                  "<TransformImage ancher_point=\"TOP_LEFT\" Image_name=\"engine_image_guarantee\"/>");
        dir.Write("res/Fallback/animation.xml",
                  "<Animation dimention_x=\"8\" dimention_y=\"8\"><Frames>"
                  "<Frame time=\"5\" TransformImage_name=\"engine_transform_image_guarantee\"/>"
                  "</Frames></Animation>");
        dir.Write("res/Fallback/descriptions.xml",
                  "<Resources>"
                  "<Resource name=\"engine_texture_guarantee\" file_name=\"Fallback\\texture\" loader=\"png\"/>"
                  "<Resource name=\"engine_image_guarantee\" file_name=\"Fallback\\image\" loader=\"img\"/>"
                  "<Resource name=\"engine_transform_image_guarantee\" file_name=\"Fallback\\transform_image\""
                  " loader=\"timg\"/>"
                  "<Resource name=\"engine_animation_guarantee\" file_name=\"Fallback\\animation\" loader=\"ianim\"/>"
                  "</Resources>");
        // Paths such as "res" are relative, so the folder has to be current before the resources
        // start.
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        testsupport::StartResources(true, "Fallback\\descriptions");

        D3DPRESENT_PARAMETERS params = d3d9test::WindowedParameters(1024, 768);
        // A failed assertion here skips the test body but not TearDown, which is why TearDown
        // checks device for null.
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(recording, params, &device), D3D_OK);
        SetTextureDevice(device);
    }

    void TearDown() override
    {
        // Unloading comes first, while the device that made the textures is still set and alive.
        for (const char* g : {"Test", "Other", "Guarante"})
            Group(g)->UnloadAll();
        // Everything loaded went through a group: emptying them leaves the
        // loaders with nothing.
        EXPECT_TRUE(TextureLoader::GI().GetResources().empty());
        EXPECT_TRUE(ImageLoader::GI().GetResources().empty());
        EXPECT_TRUE(TransformImageLoader::GI().GetResources().empty());
        EXPECT_TRUE(AnimationLoader::GI().GetResources().empty());
        SetTextureDevice(nullptr);
        if (device)
            device->Release();
        // The registry is a singleton; without this its entries would carry over into the next
        // test.
        ResourceRegistry::GI().Clear();
        Texture::SetRetrySleep(nullptr);
    }

    // Writes res/<name> and lists the folder again.
    void Put(const std::string& name, const std::string& bytes)
    {
        dir.Write("res/" + name, bytes);
        // A file written after the last scan is not in the loader's list yet, so each write is
        // followed by a new scan.
        FileLoader::GI().ScanFolder("res");
    }

    static ResourceGroup* Group(const char* name) { return ResourceGroupManager::GI().GetGroup(name); }
    static int Count(Resource* r) { return ResourceGroupManager::GI().GetUseCount(r); }
    // The waits asked between texture attempts, in milliseconds.
    static std::vector<int>& sleeps()
    {
        static std::vector<int> asked;
        return asked;
    }

    // Members are destroyed in reverse order: here, declared after dir, goes first and leaves the
    // folder before dir is destroyed.
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    testsupport::LogCapture log;
    std::shared_ptr<platform::d3d9::Recording> recording = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
};

}  // namespace graphicstest
