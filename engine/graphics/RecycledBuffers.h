#pragma once

#include <cstddef>
#include <new>

// The storage of draw lists that a frame makes and drops again (an
// animation's frame, a composite picture's parts, a temporary layer): when a
// list lets go of a buffer it goes back to a small pool of its thread, and
// the next list of that thread that needs one of the size takes it, so a
// steady frame allocates nothing. Sizes are rounded up to powers of two.
namespace recycled {

// At least bytes; never null (throws std::bad_alloc).
void* Take(size_t bytes);
// A buffer that Take gave for the same byte count.
void Give(void* buffer, size_t bytes) noexcept;

}  // namespace recycled

template <class T>
class RecyclingAllocator
{
public:
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n) { return static_cast<T*>(recycled::Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { recycled::Give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const RecyclingAllocator<U>&) const noexcept
    {
        return false;
    }
};
