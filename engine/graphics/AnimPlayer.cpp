/*
 * Keeps a position in an animation as a frame, a time and the boundary at which that frame is
 * left. Update moves the time, lets StepForward or StepBackward cross at most one boundary, and
 * calls EndRun when the step flagged an end. SetObject resets everything and must come before
 * playing; flag bits carry the pausing, direction and end states between these methods.
 */
#include "engine/graphics/AnimPlayer.h"

#include "engine/graphics/AnimationLoader.h"

AnimPlayer::AnimPlayer() { AnimPlayer::SetObject(nullptr); }

void AnimPlayer::SetAnimation(const QFString& name, const QFString& group)
{
    SetObject(AnimationLoader::GI().LoadToGroup(name, group));
}

void AnimPlayer::SetObject(Animation* object)
{
    // Reset before IsValid, which raises FlagFinished when there is nothing to play.
    flags = 0;
    speed = 1.0;
    repeatCount = 0;
    repeatsDone = 0;
    animation = object;
    if (!IsValid())
    {
        animation = nullptr;
        frame = 0;
        time = 0;
        boundary = 0;
        return;
    }
    SetFlag(FlagClamp | FlagDrawWhenFinished);
    SetRepeatMode(RepeatOnce);
    SetDirection(1);
    Stop();
}

bool AnimPlayer::IsValid()
{
    if (animation && animation->GetFrameCount() > 0)
        return true;
    SetFlag(FlagFinished);
    return false;
}

void AnimPlayer::SetFrame(int i)
{
    if (!animation || !animation->IsValidFrame(i))
        return;
    frame = i;
    // Time starts at the edge where play enters the frame, boundary at the edge where it leaves.
    // For a frame from 0.5 to 1.0, forward gives time 0.5 and boundary 1.0, backward the reverse.
    if (GetPlayDirection() == 1)
    {
        boundary = animation->GetFrameEnd(i);
        time = animation->GetFrameStart(i);
    }
    else
    {
        boundary = animation->GetFrameStart(i);
        time = animation->GetFrameEnd(i);
    }
    SetFlag(FlagFrameChanged);
}

void AnimPlayer::SetDirection(int direction)
{
    if (direction == GetDirection())
        return;
    if (direction == 1)
        ClearFlag(FlagBackward);
    else
        SetFlag(FlagBackward);
    // The time is kept; only the edge to be crossed changes sides.
    if (animation && animation->IsValidFrame(frame))
        boundary = GetPlayDirection() == 1 ? animation->GetFrameEnd(frame) : animation->GetFrameStart(frame);
}

void AnimPlayer::Stop()
{
    SetFlag(FlagPaused | FlagStopped);
    // A rewind starts a fresh run: one rewound on its way back would
    // otherwise play its first half against the direction.
    ClearFlag(FlagReturning);
    if (GetDirection() == 1)
    {
        SetFlag(FlagAtBeginning);
        SetFrame(0);
    }
    else
    {
        SetFlag(FlagAtEnd);
        SetFrame(GetLastFrame());
    }
    // SetFrame raised this flag, but a rewind is not reported as a frame change.
    ClearFlag(FlagFrameChanged);
}

void AnimPlayer::SetRepeatCount(int count)
{
    SetRepeatMode(RepeatNTimes);
    repeatsDone = 0;
    repeatCount = count;
}

void AnimPlayer::SetTime(double seconds)
{
    // Written as negated comparisons so that NaN is refused as well; 0 and the total time are also
    // outside the range.
    if (!IsValid() || !(seconds > 0) || !(seconds < animation->GetTotalTime()))
        return;
    // A time on a frame boundary lies inside no frame: the frame is kept.
    for (int i = 0, n = animation->GetFrameCount(); i < n; ++i)
        if (animation->GetFrameStart(i) < seconds && seconds < animation->GetFrameEnd(i))
        {
            SetFrame(i);
            break;
        }
    // Must follow SetFrame, which moves the time to an edge of the frame.
    time = seconds;
}

void AnimPlayer::Update(double dt)
{
    if (!IsValid() || IsPaused())
        return;
    const double step = dt * speed;
    // These flags describe one update only; EndRun below must see just what this step sets.
    ClearFlag(FlagFrameChanged | FlagAtEnd | FlagAtBeginning);
    if (GetPlayDirection() == 1)
    {
        time += step;
        StepForward();
    }
    else
    {
        time -= step;
        StepBackward();
    }
    if (TestFlag(FlagAtEnd | FlagAtBeginning))
        EndRun();
}

void AnimPlayer::StepForward()
{
    if (!(boundary < time))
        return;
    if (frame >= animation->GetLastFrame())
    {
        SetFlag(FlagAtEnd);
        return;
    }
    SetFlag(FlagFrameChanged);
    boundary = animation->GetFrameEnd(++frame);
    // A long step cannot run ahead of the frame shown: with frame ends 0.1, 0.2 and 0.3, a step of
    // 0.5 from 0 shows frame 1 and holds the time at 0.2.
    if (TestFlag(FlagClamp) && time > boundary)
        time = boundary;
}

void AnimPlayer::StepBackward()
{
    if (!(boundary > time))
        return;
    if (frame <= 0)
    {
        SetFlag(FlagAtBeginning);
        return;
    }
    SetFlag(FlagFrameChanged);
    boundary = animation->GetFrameStart(--frame);
    if (TestFlag(FlagClamp) && time < boundary)
        time = boundary;
}

void AnimPlayer::EndRun()
{
    // The way out and the way back count as one run, so repeats are handled only after the return.
    if (IsThereAndBack() && !IsReturning())
    {
        // Setting the frame again turns time and boundary about.
        SetFlag(FlagReturning);
        SetFrame(frame);
        return;
    }
    ClearFlag(FlagReturning);
    switch (GetRepeatMode())
    {
    case RepeatOnce:
        Pause();
        SetFlag(FlagFinished);
        break;
    case RepeatForever:
        Restart();
        SetFlag(FlagFrameChanged);
        break;
    case RepeatNTimes:
        // With a count of 3, two runs restart and the third pauses and finishes.
        if (++repeatsDone == repeatCount)
        {
            Pause();
            SetFlag(FlagFinished);
        }
        else
        {
            Restart();
            // Raised after Restart, so this update reports a change whatever the rewind did to the
            // flag.
            SetFlag(FlagFrameChanged);
        }
        break;
    default:
        break;
    }
}

void AnimPlayer::DrawFrame(Graphics* list) const
{
    if (!animation || (IsFinished() && !TestFlag(FlagDrawWhenFinished)))
        return;
    animation->DrawFrame(frame, list);
}

void AnimPlayer::ChangeAnimation(const QFString& name, const QFString& group)
{
    ChangeAnimation(AnimationLoader::GI().LoadToGroup(name, group));
}

void AnimPlayer::ChangeAnimation(Animation* object)
{
    if (object == animation)
        return;
    // Read before SetObject, which falls back to RepeatOnce.
    const int mode = GetRepeatMode();
    SetObject(object, mode);
    Play();
}
