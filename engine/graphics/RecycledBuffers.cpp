#include "engine/graphics/RecycledBuffers.h"

#include <array>

namespace recycled {
namespace {

// Buffers of 2^k bytes, k below this, are kept; larger ones are not.
constexpr size_t kClasses = 24;
// Buffers kept of each size: enough for the lists a frame nests.
constexpr size_t kKeptPerClass = 8;

size_t ClassOf(size_t bytes)
{
    size_t k = 0;
    while ((size_t(1) << k) < bytes)
        ++k;
    return k;
}

// Lists that outlive their thread's pool (statics at exit) use the heap.
thread_local bool poolGone = false;

struct Pool
{
    std::array<std::array<void*, kKeptPerClass>, kClasses> kept{};
    std::array<size_t, kClasses> count{};

    ~Pool()
    {
        for (size_t k = 0; k < kClasses; ++k)
            for (size_t i = 0; i < count[k]; ++i)
                ::operator delete(kept[k][i]);
        poolGone = true;
    }
};

Pool* ThreadPool()
{
    if (poolGone)
        return nullptr;
    thread_local Pool pool;
    return &pool;
}

}  // namespace

void* Take(size_t bytes)
{
    const size_t k = ClassOf(bytes);
    Pool* pool = k < kClasses ? ThreadPool() : nullptr;
    if (pool && pool->count[k] > 0)
        return pool->kept[k][--pool->count[k]];
    return ::operator new(size_t(1) << k);
}

void Give(void* buffer, size_t bytes) noexcept
{
    if (!buffer)
        return;
    const size_t k = ClassOf(bytes);
    Pool* pool = k < kClasses ? ThreadPool() : nullptr;
    if (pool && pool->count[k] < kKeptPerClass)
    {
        pool->kept[k][pool->count[k]++] = buffer;
        return;
    }
    ::operator delete(buffer);
}

}  // namespace recycled
