/*
 * Builds the convenience operations of both player kinds from the primitives an implementation
 * supplies, chiefly the flag calls, SetTime, SetDirection and Stop. Queries read the flag word,
 * while the longer overloads call the shorter ones and then add a repeat mode, a direction or
 * Play. Play itself only clears flags, so the position has to be set beforehand.
 */
#include "engine/graphics/PlayerInterfaces.h"

#include "engine/graphics/Animation.h"

void IUnidirectionalPlayer::SetAnimation(const QFString& name, const QFString& group, int repeatMode)
{
    // The mode goes on after the animation, so a reset of the playing state there cannot wipe it.
    SetAnimation(name, group);
    SetRepeatMode(repeatMode);
}

void IUnidirectionalPlayer::PlayAnimation(const QFString& name, const QFString& group)
{
    SetAnimation(name, group);
    Play();
}

void IUnidirectionalPlayer::PlayAnimation(const QFString& name, const QFString& group, int repeatMode)
{
    SetAnimation(name, group, repeatMode);
    Play();
}

bool IUnidirectionalPlayer::IsStopped() const { return TestFlag(FlagStopped); }

void IUnidirectionalPlayer::Pause() { SetFlag(FlagPaused); }

bool IUnidirectionalPlayer::IsPaused() const { return TestFlag(FlagPaused); }

void IUnidirectionalPlayer::Restart()
{
    // Stop rewinds but leaves the player stopped and paused; Play then clears both flags.
    Stop();
    Play();
}

void IUnidirectionalPlayer::Play() { ClearFlag(FlagFinished | FlagPaused | FlagStopped); }

// FlagFinished is not tested, so that flag alone does not make this false.
bool IUnidirectionalPlayer::IsPlaying() const { return !TestFlag(FlagStopped | FlagPaused); }

void IUnidirectionalPlayer::PlayFrom(double time)
{
    SetTime(time);
    Play();
}

bool IUnidirectionalPlayer::IsFinished() const { return TestFlag(FlagFinished); }

int IUnidirectionalPlayer::GetRepeatMode() const
{
    // If SetFlags has left several mode bits on, once wins over forever, and forever over N times.
    if (TestFlag(FlagRepeatOnce))
        return RepeatOnce;
    if (TestFlag(FlagRepeatForever))
        return RepeatForever;
    if (TestFlag(FlagRepeatNTimes))
        return RepeatNTimes;
    return RepeatNone;
}

void IUnidirectionalPlayer::SetRepeatMode(int mode)
{
    // Clearing all three bits first leaves at most one mode set.
    ClearFlag(FlagRepeatOnce | FlagRepeatForever | FlagRepeatNTimes);
    switch (mode)
    {
    case RepeatOnce:
        SetFlag(FlagRepeatOnce);
        break;
    case RepeatForever:
        SetFlag(FlagRepeatForever);
        break;
    case RepeatNTimes:
        SetFlag(FlagRepeatNTimes);
        break;
    default:
        break;
    }
}

// With the boundary at 2.0 s, Skip(-0.5) seeks to 1.5 s.
void IUnidirectionalPlayer::Skip(double seconds) { SetTime(GetBoundaryTime() + seconds); }

double IUnidirectionalPlayer::GetTotalTime() const
{
    const IPlayableObj* object = GetObject();
    return object ? object->GetTotalTime() : 0;
}

void IBidirectionalPlayer::SetAnimation(const QFString& name, const QFString& group, int repeatMode, int direction)
{
    SetAnimation(name, group, repeatMode);
    SetDirection(direction);
    // Rewinds again because the start of a run depends on the direction just set.
    Stop();
}

void IBidirectionalPlayer::PlayAnimation(const QFString& name, const QFString& group, int repeatMode, int direction)
{
    SetAnimation(name, group, repeatMode, direction);
    Play();
}

bool IBidirectionalPlayer::IsAtEnd() const { return TestFlag(FlagAtEnd); }

bool IBidirectionalPlayer::IsAtBeginning() const { return TestFlag(FlagAtBeginning); }

int IBidirectionalPlayer::GetDirection() const { return TestFlag(FlagBackward) ? -1 : 1; }

int IBidirectionalPlayer::GetPlayDirection() const
{
    // A backward player on its way back steps forward: -(-1) is 1.
    return TestFlag(FlagReturning) ? -GetDirection() : GetDirection();
}

void IBidirectionalPlayer::Play(int direction)
{
    SetDirection(direction);
    Play();
}

void IBidirectionalPlayer::PlayFrom(double time, int direction)
{
    SetDirection(direction);
    PlayFrom(time);
}

void IBidirectionalPlayer::Reverse() { SetDirection(-GetDirection()); }

void IBidirectionalPlayer::SetThereAndBack(bool on)
{
    if (on)
        SetFlag(FlagThereAndBack);
    else
        ClearFlag(FlagThereAndBack);
}

bool IBidirectionalPlayer::IsThereAndBack() const { return TestFlag(FlagThereAndBack); }

bool IBidirectionalPlayer::IsReturning() const { return TestFlag(FlagReturning); }
