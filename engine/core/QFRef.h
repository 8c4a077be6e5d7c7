#pragma once

#include <cstdint>

// Reference-counted pointer shared by value. Every reference owns a count
// block, also when empty (object null, count 1); the last reference to go
// deletes the object and the block. Counts are plain integers: a reference
// and its copies belong to one thread at a time. A block can be pinned: its
// count is never touched and it is never freed, which is how one
// representation can be shared by several threads (the engine string's empty
// text).
template <class T>
class QFRef
{
public:
    struct Block
    {
        T* object;
        int32_t count;
        bool pinned;
    };

    QFRef() : block(new Block{nullptr, 1, false}) {}
    explicit QFRef(T* object) : block(new Block{object, 1, false}) {}
    QFRef(const QFRef& other) : block(other.block) { Retain(block); }
    ~QFRef() { ReleaseBlock(block); }

    QFRef& operator=(const QFRef& other)
    {
        if (block == other.block)
            return *this;
        Retain(other.block);
        ReleaseBlock(block);
        block = other.block;
        return *this;
    }

    QFRef& operator=(T* object)
    {
        if (block->object == object && object)
            return *this;
        ReleaseBlock(block);
        block = new Block{object, 1, false};
        return *this;
    }

    QFRef& operator=(std::nullptr_t)
    {
        ReleaseBlock(block);
        block = new Block{nullptr, 1, false};
        return *this;
    }

    // Member access through an empty reference throws zero-terminated text,
    // which the crash guard reports with the type "char".
    T* operator->() const
    {
        if (!block->object)
            throw "Qf operator-> pointer == null";
        return block->object;
    }
    T& operator*() const { return *operator->(); }

    T* Get() const { return block->object; }
    bool IsNull() const { return block->object == nullptr; }
    int32_t GetCount() const { return block->count; }
    bool SharesWith(const QFRef& other) const { return block == other.block; }

    // A reference to a block that lives for the whole run and is never
    // counted: copies of it are safe from any thread.
    static QFRef Pinned(T* object)
    {
        QFRef ref(static_cast<Block*>(nullptr));
        ref.block = new Block{object, 1, true};
        return ref;
    }

private:
    explicit QFRef(Block* b) : block(b) {}

    static void Retain(Block* b)
    {
        if (!b->pinned)
            ++b->count;
    }

// NOTE: g++ 12 reports a use after free when two references to one block
// are released in a row: it cannot see that the first release leaves the
// count above zero.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    static void ReleaseBlock(Block* b)
    {
        if (!b || b->pinned)
            return;
        if (--b->count == 0)
        {
            delete b->object;
            delete b;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    Block* block;
};
