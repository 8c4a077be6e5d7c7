#pragma once

// Snapshot mix-in with which a level is restarted: the object keeps a full
// copy of itself (Save) and is assigned back from it (Restore). T derives
// from Restored<T>, has a default constructor and an assignment operator that
// copies every field it wants restored.
//
// The snapshot pointer belongs to this part alone: copying or assigning a T
// never copies it, so two objects never own the same snapshot and a snapshot
// never has one of its own.
template <class T>
class Restored
{
public:
    Restored() = default;
    Restored(const Restored&) {}
    Restored& operator=(const Restored&) { return *this; }
    virtual ~Restored() { delete snapshot; }

    // Replaces the snapshot by a copy of the object as it is now.
    void Save()
    {
        delete snapshot;
        snapshot = nullptr;
        T* copy = new T();
        *copy = static_cast<const T&>(*this);
        snapshot = copy;
    }

    // Assigns the snapshot back into the object; nothing before the first
    // Save. The snapshot stays, so any number of restores may follow.
    void Restore()
    {
        if (snapshot)
            static_cast<T&>(*this) = *snapshot;
    }

    bool HasSnapshot() const { return snapshot != nullptr; }
    const T* GetSnapshot() const { return snapshot; }

private:
    T* snapshot = nullptr;
};
