/*
 * Stands in for a loaded animation in tests: it turns a list of durations into a timeline, answers
 * frame queries from it and logs draw requests instead of drawing. Both constructors fill the
 * timeline once, and it stays fixed afterwards.
 */
#pragma once

#include <vector>

#include "engine/graphics/Animation.h"

// An animation given by its frame durations (seconds) that records the
// frames it is asked to draw. The total time is the base class's sum.
class RecordingAnimation : public Animation
{
public:
    explicit RecordingAnimation(const std::vector<double>& durations) { SetDurations(durations); }
    RecordingAnimation(const ResourceCP& description, const std::vector<double>& durations) : Animation(description)
    {
        SetDurations(durations);
    }

    Point2DF GetDimention() const override { return Point2DF(16, 8); }
    // Durations of 0.5 and 0.25 are stored as ends 0.5 and 0.75, so frame 1 starts at 0.5 and
    // lasts 0.75 - 0.5 = 0.25. An index out of range gives -1.
    double GetFrameDuration(int i) const override { return IsValidFrame(i) ? ends[i] - Start(i) : -1; }
    double GetFrameStart(int i) const override { return IsValidFrame(i) ? Start(i) : -1; }
    double GetFrameEnd(int i) const override { return IsValidFrame(i) ? ends[i] : -1; }
    int GetFrameCount() const override { return static_cast<int>(ends.size()); }
    int GetLastFrame() const override { return GetFrameCount() - 1; }
    TransformImage GetFrameImage(int) const override { return TransformImage(); }
    void DrawFrame(int i, Graphics* list) const override { drawn.push_back({i, list}); }
    bool IsValidFrame(int i) const override { return i >= 0 && i < GetFrameCount(); }

    struct Draw
    {
        int frame;
        Graphics* list;
        bool operator==(const Draw& o) const { return frame == o.frame && list == o.list; }
    };
    // Mutable because DrawFrame is const; indexes are recorded unchecked, in call order.
    mutable std::vector<Draw> drawn;

private:
    void SetDurations(const std::vector<double>& durations)
    {
        double end = 0;
        for (double d : durations)
            ends.push_back(end += d);
    }
    // Needs a valid index, which its callers check first.
    double Start(int i) const { return i == 0 ? 0 : ends[i - 1]; }

    std::vector<double> ends;  // cumulative
};
