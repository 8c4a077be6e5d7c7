#pragma once

#include <cstdint>

#include "engine/core/QFString.h"

class IPlayableObj;

// A player of one playable object. The playing state lives in the
// implementation and is mostly a word of flags; every operation that can be
// said in terms of the flags is done here once, over the primitive ones.
class IUnidirectionalPlayer
{
public:
    // Bits of the flag word. The values are fixed: scripts pass them as numbers.
    enum Flag : std::uint32_t
    {
        FlagBackward = 1,  // direction -1
        FlagFinished = 2,
        FlagReturning = 4,  // second half of a there-and-back run, played against the direction
        FlagPaused = 8,
        FlagStopped = 16,
        FlagDrawWhenFinished = 32,
        FlagThereAndBack = 64,
        FlagAtBeginning = 128,  // reached frame 0 backward in the last update, or rewound
        FlagAtEnd = 256,        // reached the last frame forward in the last update, or rewound
        FlagRepeatOnce = 512,
        FlagRepeatForever = 1024,
        FlagRepeatNTimes = 2048,
        FlagFrameChanged = 4096,  // during the last update or seek
        FlagClamp = 8192,         // a frame step holds the time to the new frame
    };

    // Repeat modes as numbers, the way GetRepeatMode answers them.
    enum RepeatMode : int
    {
        RepeatNone = -1,
        RepeatOnce = 0,
        RepeatForever = 1,
        RepeatNTimes = 2,
    };

    virtual ~IUnidirectionalPlayer() = default;

    // The played object, not owned; null when none is set.
    virtual IPlayableObj* GetObject() const = 0;

    virtual void SetFlags(std::uint32_t flags) = 0;
    virtual void SetFlag(std::uint32_t bits) = 0;
    // True when any of the bits is set.
    virtual bool TestFlag(std::uint32_t bits) const = 0;
    virtual void ClearFlag(std::uint32_t bits) = 0;

    // Takes the named animation from the animation loader into the group.
    virtual void SetAnimation(const QFString& name, const QFString& group) = 0;
    virtual void SetAnimation(const QFString& name, const QFString& group, int repeatMode);
    virtual void PlayAnimation(const QFString& name, const QFString& group);
    virtual void PlayAnimation(const QFString& name, const QFString& group, int repeatMode);

    // Advances the player by dt seconds (scaled by the speed); once per frame.
    virtual void Update(double dt) = 0;
    // Rewinds to the start of a run in the current direction, stopped and paused.
    virtual void Stop() = 0;
    virtual bool IsStopped() const;
    virtual void Pause();
    virtual bool IsPaused() const;
    virtual void Restart();
    // Clears finished, paused and stopped.
    virtual void Play();
    virtual bool IsPlaying() const;
    virtual void PlayFrom(double time);
    virtual bool IsFinished() const;

    // RepeatOnce, RepeatForever, RepeatNTimes, or RepeatNone.
    virtual int GetRepeatMode() const;
    // Any value other than the three modes leaves no mode set.
    virtual void SetRepeatMode(int mode);
    // N times mode with no repeats done. With 0 the count is never reached.
    virtual void SetRepeatCount(int count) = 0;
    virtual int GetRepeatCount() const = 0;
    virtual int GetRepeatsDone() const = 0;

    // Seeks to a time strictly inside the run (seconds from its start).
    virtual void SetTime(double seconds) = 0;
    // Seeks relative to the boundary time.
    virtual void Skip(double seconds);
    // Where the current frame ends playing forward, or begins playing backward.
    virtual double GetBoundaryTime() const = 0;
    // The object's total time; 0 without an object.
    virtual double GetTotalTime() const;
    virtual double GetSpeed() const = 0;
    virtual void SetSpeed(double speed) = 0;
};

// A player that can also play backward, and there and back.
class IBidirectionalPlayer : public virtual IUnidirectionalPlayer
{
public:
    using IUnidirectionalPlayer::Play;
    using IUnidirectionalPlayer::PlayAnimation;
    using IUnidirectionalPlayer::PlayFrom;
    using IUnidirectionalPlayer::SetAnimation;

    // Sets the animation, mode and direction and rewinds.
    virtual void SetAnimation(const QFString& name, const QFString& group, int repeatMode, int direction);
    virtual void PlayAnimation(const QFString& name, const QFString& group, int repeatMode, int direction);

    virtual bool IsAtEnd() const;
    virtual bool IsAtBeginning() const;
    // 1 forward, -1 backward.
    virtual int GetDirection() const;
    // The direction frames are stepped in now: reversed while returning.
    virtual int GetPlayDirection() const;
    // 1 is forward; any other value is backward. The time is kept.
    virtual void SetDirection(int direction) = 0;
    virtual void Play(int direction);
    virtual void PlayFrom(double time, int direction);
    virtual void Reverse();
    virtual void SetThereAndBack(bool on);
    virtual bool IsThereAndBack() const;
    virtual bool IsReturning() const;
};

// A unidirectional player typed by the kind of object it plays.
template <class T>
class TIUnidirectionalPlayer : public virtual IUnidirectionalPlayer
{
public:
    // Resets the whole playing state for the object.
    virtual void SetObject(T* object) = 0;
    virtual void SetObject(T* object, int repeatMode)
    {
        SetObject(object);
        SetRepeatMode(repeatMode);
    }
    virtual void PlayObject(T* object)
    {
        SetObject(object);
        Play();
    }
    virtual void PlayObject(T* object, int repeatMode)
    {
        SetObject(object, repeatMode);
        Play();
    }
};

template <class T>
class TIBidirectionalPlayer : public IBidirectionalPlayer, public TIUnidirectionalPlayer<T>
{
public:
    using TIUnidirectionalPlayer<T>::SetObject;
    using TIUnidirectionalPlayer<T>::PlayObject;

    virtual void SetObject(T* object, int repeatMode, int direction)
    {
        SetObject(object, repeatMode);
        SetDirection(direction);
        Stop();
    }
    virtual void PlayObject(T* object, int repeatMode, int direction)
    {
        SetObject(object, repeatMode, direction);
        Play();
    }
};
