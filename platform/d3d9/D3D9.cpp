/*
 * Counts references for the Direct3D objects and creates the root one, through a factory kept
 * under a lock or else through SDL.
 */
#include "platform/d3d9/D3D9.h"

#include <mutex>

uint32_t D3DUnknown::AddRef()
{
    return references.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t D3DUnknown::Release()
{
    // fetch_sub answers the old count, so 1 gives 0 here; acq_rel lets the deleting thread see the
    // other owners' earlier writes.
    uint32_t left = references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

namespace platform::d3d9 {
namespace {

std::mutex factoryLock;
Direct3DFactory installedFactory;

}  // namespace

void SetDirect3DFactory(Direct3DFactory factory)
{
    std::lock_guard<std::mutex> guard(factoryLock);
    installedFactory = std::move(factory);
}

}  // namespace platform::d3d9

IDirect3D9* Direct3DCreate9(uint32_t sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    platform::d3d9::Direct3DFactory factory;
    {
        // Only the copy is made under the lock, so a factory may call SetDirect3DFactory without
        // deadlocking.
        std::lock_guard<std::mutex> guard(platform::d3d9::factoryLock);
        factory = platform::d3d9::installedFactory;
    }
    return factory ? factory() : platform::d3d9::CreateSdlDirect3D();
}
