#pragma once

#include <cstdint>

#include "engine/graphics/Animation.h"
#include "engine/graphics/PlayerInterfaces.h"

class Graphics;

// The playing state of one shared animation: current frame, time, direction,
// speed, pausing and repeat mode. A plain value: copies play on their own.
//
// Times are seconds from the start of the animation. Playing forward, the
// frame steps when the time passes its end; backward, when the time falls
// below its start. At most one frame is stepped per update.
class AnimPlayer : public TIBidirectionalPlayer<Animation>
{
public:
    // No animation, finished.
    AnimPlayer();
    AnimPlayer(const AnimPlayer&) = default;
    AnimPlayer& operator=(const AnimPlayer&) = default;
    ~AnimPlayer() override = default;

    using IBidirectionalPlayer::SetAnimation;
    using TIBidirectionalPlayer<Animation>::SetObject;

    Animation* GetObject() const override { return animation; }
    void SetFlags(std::uint32_t value) override { flags = value; }
    void SetFlag(std::uint32_t bits) override { flags |= bits; }
    bool TestFlag(std::uint32_t bits) const override { return (flags & bits) != 0; }
    void ClearFlag(std::uint32_t bits) override { flags &= ~bits; }
    void SetAnimation(const QFString& name, const QFString& group) override;
    void Update(double dt) override;
    void Stop() override;
    void SetRepeatCount(int count) override;
    int GetRepeatCount() const override { return repeatCount; }
    int GetRepeatsDone() const override { return repeatsDone; }
    void SetTime(double seconds) override;
    double GetBoundaryTime() const override { return boundary; }
    double GetSpeed() const override { return speed; }
    void SetSpeed(double value) override { speed = value; }
    void SetDirection(int direction) override;

    // Resets the whole state: speed 1, repeat once, clamp and draw when
    // finished on, stopped and paused at frame 0 forward. An animation
    // without frames is dropped and the player is finished.
    void SetObject(Animation* object) override;

    // True when an animation with frames is set; otherwise marks the player
    // finished.
    bool IsValid();
    // The current frame into the list; nothing when finished, unless drawing
    // when finished is on.
    void DrawFrame(Graphics* list) const;

    Animation* GetAnimation() const { return animation; }
    int GetFrame() const { return frame; }
    // 0 and -1 without an animation.
    int GetFrameCount() const { return animation ? animation->GetFrameCount() : 0; }
    int GetLastFrame() const { return animation ? animation->GetLastFrame() : -1; }
    // The running time, unlike GetBoundaryTime.
    double GetTime() const { return time; }
    bool IsFrameChanged() const { return TestFlag(FlagFrameChanged); }

    // Jumps to the start of frame i in the play direction (its end when
    // playing backward); nothing for an index outside the animation.
    void SetFrame(int i);

    // Swaps the animation keeping the repeat mode and plays; nothing when it
    // is the one already set.
    void ChangeAnimation(const QFString& name, const QFString& group);
    void ChangeAnimation(Animation* object);

private:
    // Takes one frame step in the play direction when the time has passed
    // the boundary; at the last frame in that direction marks the end reached.
    void StepForward();
    void StepBackward();
    // A run has ended: turn a there-and-back run about, or repeat or finish.
    void EndRun();

    Animation* animation = nullptr;  // not owned: held by a resource group
    std::uint32_t flags = 0;
    double speed = 1.0;
    int frame = 0;
    double time = 0;
    double boundary = 0;
    int repeatCount = 0;
    int repeatsDone = 0;
};
