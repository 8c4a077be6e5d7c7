#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Animation.h"

class TiXmlElement;

// One frame: a transform image (not owned) and a time in seconds. While a
// description is read the time is the frame's own duration; in a stored
// animation it is the frame's cumulative end time.
struct AnimationFrame
{
    TransformImage* image = nullptr;
    double time = 0;

    // Fills the frame from a frame element of the animation named N whose
    // path is F: attribute "time" and a "TransformImage" reference. What the
    // element leaves out comes from D, and an inline transform image takes
    // D's transform image as its default object.
    void Read(const QFString& N, const QFString& F, const TiXmlElement* element, const AnimationFrame& D);
};

// The frame queries over a list of frames with cumulative end times. The
// default frame (from an optional "DefaultFrame" element) supplies the time
// and transform image of frames that leave them out while the description
// is read; without one a frame lasts 1 s and shows an empty transform image,
// which the animation owns and never draws.
class CommonAnimation : public Animation
{
public:
    explicit CommonAnimation(const ResourceCP& description);
    ~CommonAnimation() override;

    double GetTotalTime() const override { return totalTime; }
    Point2DF GetDimention() const override { return dimention; }
    // -1 for a bad index (outside 0 to count - 1), as the start and end.
    double GetFrameDuration(int i) const override;
    double GetFrameStart(int i) const override;
    double GetFrameEnd(int i) const override;
    int GetFrameCount() const override { return static_cast<int>(frames.size()); }
    int GetLastFrame() const override { return GetFrameCount() - 1; }
    bool IsValidFrame(int i) const override { return i >= 0 && i < GetFrameCount(); }

    // These three throw "illegal frame ind = " + i for a bad index.
    AnimationFrame GetFrame(int i) const;
    TransformImage GetFrameImage(int i) const override;
    // Sets the list's size to the dimention and draws frame i at (0, 0).
    void DrawFrame(int i, Graphics* list) const override;

    void CollectDependencies(std::set<Resource*>& dependencies) override = 0;

protected:
    // Frames with their own durations; stored with cumulative end times.
    void SetFrames(const std::vector<AnimationFrame>& ownTimes, const Point2DF& size);
    const AnimationFrame& GetDefaultFrame() const { return defaultFrame; }
    // True for the empty transform image that stands in without a default
    // frame: the animation's own, never a counted dependency.
    bool IsOwnImage(const TransformImage* image) const { return image && image == fallbackImage.get(); }

private:
    const AnimationFrame& CheckedFrame(int i) const;

    std::vector<AnimationFrame> frames;
    AnimationFrame defaultFrame;
    Point2DF dimention;
    double totalTime = 0;
    std::unique_ptr<TransformImage> fallbackImage;
};
