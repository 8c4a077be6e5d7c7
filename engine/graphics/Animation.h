#pragma once

#include "engine/core/Point2D.h"
#include "engine/graphics/TransformImage.h"
#include "engine/resources/Resource.h"

class Graphics;

// Anything a player can play: a resource with a total running time.
class IPlayableObj : public Resource
{
public:
    IPlayableObj() = default;
    explicit IPlayableObj(const ResourceCP& description) : Resource(description) {}

    // Seconds from the start to the end of the run.
    virtual double GetTotalTime() const = 0;
};

// A sequence of frames, each shown for its own time in seconds. Animations are
// shared and never change after construction: the players keep the playing
// state and ask for frame times and for drawing a frame.
//
// Frame i runs from GetFrameStart(i) (0 for frame 0, else the previous frame's
// end) to GetFrameEnd(i), its cumulative end time.
class Animation : public IPlayableObj
{
public:
    using IPlayableObj::IPlayableObj;

    // The sum of the frame durations.
    double GetTotalTime() const override;

    // The size of the animation's picture in canvas pixels.
    virtual Point2DF GetDimention() const = 0;
    virtual double GetFrameDuration(int i) const = 0;
    virtual double GetFrameStart(int i) const = 0;
    virtual double GetFrameEnd(int i) const = 0;
    virtual int GetFrameCount() const = 0;
    // GetFrameCount() - 1: -1 for an animation without frames.
    virtual int GetLastFrame() const = 0;
    // A copy of frame i's transform image (image, transform and anchor).
    virtual TransformImage GetFrameImage(int i) const = 0;
    // Draws frame i into the draw list, which takes the animation's size.
    virtual void DrawFrame(int i, Graphics* list) const = 0;
    // 0 <= i < GetFrameCount().
    virtual bool IsValidFrame(int i) const = 0;
};
