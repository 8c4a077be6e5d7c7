/*
 * Stores frames by cumulative end time, so that start, end and duration come from one or two
 * neighbouring entries without summing. The constructor only prepares the default frame; the list
 * stays empty until SetFrames turns durations into end times. Time queries answer a bad index with
 * -1, while picture queries go through CheckedFrame and throw.
 */
#include "engine/graphics/CommonAnimation.h"

#include <tinyxml.h>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/TransformImageLoader.h"
#include "engine/resources/ResourceCP.h"

void AnimationFrame::Read(const QFString& N, const QFString& F, const TiXmlElement* element, const AnimationFrame& D)
{
    // A time that is missing or not a number takes the default's.
    if (element->QueryDoubleAttribute("time", &time) != TIXML_SUCCESS)
        time = D.time;
    image = TransformImageLoader::GI().GetByReference(N, F, "TransformImage", element, "timg", D.image, true);
}

CommonAnimation::CommonAnimation(const ResourceCP& description)
    : Animation(description), fallbackImage(std::make_unique<TransformImage>())
{
    AnimationFrame fallback;
    // Points into the animation's own image, so it stays valid as long as the animation does.
    fallback.image = fallbackImage.get();
    fallback.time = 1.0;
    const TiXmlElement* element = description.GetElement("Animation");
    if (!element)
        throw QFString("cannot find Animation element");
    if (const TiXmlElement* defaults = element->FirstChildElement("DefaultFrame"))
        defaultFrame.Read(name, description.GetPath(), defaults, fallback);
    else
        defaultFrame = fallback;
}

CommonAnimation::~CommonAnimation() = default;

const AnimationFrame& CommonAnimation::CheckedFrame(int i) const
{
    if (!IsValidFrame(i))
        throw QFString("illegal frame ind = ") + i;
    return frames[i];
}

double CommonAnimation::GetFrameDuration(int i) const
{
    if (!IsValidFrame(i))
        return -1;
    // Undoes the summing: ends 0.5 and 0.75 give frame 1 a duration of 0.25.
    return i == 0 ? frames[0].time : frames[i].time - frames[i - 1].time;
}

double CommonAnimation::GetFrameStart(int i) const
{
    if (!IsValidFrame(i))
        return -1;
    return i == 0 ? 0 : frames[i - 1].time;
}

double CommonAnimation::GetFrameEnd(int i) const { return IsValidFrame(i) ? frames[i].time : -1; }

AnimationFrame CommonAnimation::GetFrame(int i) const { return CheckedFrame(i); }

TransformImage CommonAnimation::GetFrameImage(int i) const
{
    const AnimationFrame& frame = CheckedFrame(i);
    return frame.image ? TransformImage(*frame.image) : TransformImage();
}

void CommonAnimation::DrawFrame(int i, Graphics* list) const
{
    const AnimationFrame& frame = CheckedFrame(i);
    // Set even when the frame has no image, so the list still gets the animation's size.
    list->SetSize(dimention);
    if (frame.image)
        frame.image->Draw(Point2DF(), list);
}

void CommonAnimation::SetFrames(const std::vector<AnimationFrame>& ownTimes, const Point2DF& size)
{
    frames = ownTimes;
    double end = 0;
    for (AnimationFrame& frame : frames)
        frame.time = end += frame.time;
    totalTime = end;
    dimention = size;
}
