/*
 * Reads an animation's frames from XML and reports the images they depend on. The constructor
 * reads each frame with the default frame at hand, rejects one without an image, and passes the
 * finished list and size to SetFrames. CollectDependencies later walks those frames and the
 * default frame.
 */
#include "engine/graphics/ImageAnimation.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceCP.h"

ImageAnimation::ImageAnimation(const ResourceCP& description) : CommonAnimation(description)
{
    const TiXmlElement* element = description.GetElement("Animation");
    // (-1, -1): the first frame supplies the size.
    Point2DF dimention(-1, -1);
    XmlUtils::LoadPoint(element, "dimention", dimention);
    std::vector<AnimationFrame> frames;
    if (const TiXmlElement* list = element->FirstChildElement("Frames"))
    {
        int i = 0;
        for (const TiXmlElement* e = list->FirstChildElement("Frame"); e; e = e->NextSiblingElement(), ++i)
        {
            AnimationFrame frame;
            frame.Read(name, description.GetPath(), e, GetDefaultFrame());
            // Both the transform image and the image inside it are required, since the size is
            // taken from the inner one below. The number in the message counts from 0.
            if (!frame.image || !frame.image->GetImage())
                throw QFString("Frame ") + i + "Havent Image";
            frames.push_back(frame);
            // Only x is tested for the marker. If the first image is 64 by 64, dimention becomes
            // (64, 64) and later frames leave it alone.
            if (dimention.x == -1)
                dimention = frame.image->GetImage()->GetSize();
        }
    }
    SetFrames(frames, dimention);
}

void ImageAnimation::CollectDependencies(std::set<Resource*>& dependencies)
{
    auto add = [&](TransformImage* image) {
        // The default frame may have no image, hence the null test. Images shared by several
        // frames are entered once, as the result is a set.
        if (!image || IsOwnImage(image))
            return;
        image->CollectDependencies(dependencies);
        dependencies.insert(image);
    };
    for (int i = 0, n = GetFrameCount(); i < n; ++i)
        add(GetFrame(i).image);
    // Counted too, so that an inline default, which no loader keeps, goes
    // with the animation.
    add(GetDefaultFrame().image);
}

Animation* ImageAnimationCreater::Create(const ResourceCP& description) { return new ImageAnimation(description); }
