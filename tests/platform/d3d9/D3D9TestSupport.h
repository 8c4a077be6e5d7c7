/*
 * Gives texture tests a fixture whose device writes to a log, and a reader that turns a texture
 * into a plain vector of pixels. SetUp hands the log to the new device, the test drives the device
 * through its D3D9 interface and asks the log what happened, and TearDown releases the device.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RecordingDevice.h"

namespace d3d9test {

inline D3DPRESENT_PARAMETERS WindowedParameters(uint32_t width, uint32_t height)
{
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = true;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return params;
}

// The level-0 pixels of a texture, row after row without gaps.
inline std::vector<uint32_t> ReadTexture(IDirect3DTexture9* texture)
{
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    std::vector<uint32_t> pixels(size_t(desc.Width) * desc.Height);
    if (texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
    {
        // ASSERT macros need a void function, so the failure is added by hand and zeros go back.
        ADD_FAILURE() << "LockRect failed";
        return pixels;
    }
    for (uint32_t y = 0; y < desc.Height; ++y)
    {
        // Pitch counts bytes, so the row is found on a byte pointer before the cast; pixels must
        // be 32 bits wide.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                            size_t(y) * locked.Pitch);
        std::copy(row, row + desc.Width, pixels.begin() + size_t(y) * desc.Width);
    }
    texture->UnlockRect(0);
    return pixels;
}

// A 1024 x 768 recording device and its log.
class RecordingDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3DPRESENT_PARAMETERS params = WindowedParameters(1024, 768);
        ASSERT_EQ(platform::d3d9::RecordingDevice::Create(log, params, &device), D3D_OK);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, when device can still be
        // null.
        if (device)
            device->Release();
    }
    platform::d3d9::RecordingDevice& Twin()
    {
        // The cast holds because SetUp fills device from RecordingDevice::Create.
        return *static_cast<platform::d3d9::RecordingDevice*>(device);
    }

    std::shared_ptr<platform::d3d9::Recording> log = std::make_shared<platform::d3d9::Recording>();
    IDirect3DDevice9* device = nullptr;
};

}  // namespace d3d9test
