/*
 * Builds a picture once, in the constructor, and replays it on every draw. The constructor reads
 * the size and the sub-images, then Prepare draws those into the list picture, and Draw copies the
 * stored items to the target list. The sub-images are not asked to draw again, so a later change
 * to the placement of one does not show here.
 */
#include "engine/graphics/CompositeImage.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/TransformImage.h"
#include "engine/graphics/TransformImageLoader.h"
#include "engine/resources/ResourceCP.h"

CompositeImage::CompositeImage(const ResourceCP& description) : Image(description)
{
    const TiXmlElement* element = description.GetElement("CompositeImage");
    if (!element)
        throw QFString("cannot find CompositeImage element");
    if (XmlUtils::LoadPoint(element, "dimention", size) != TIXML_SUCCESS)
        throw QFString("cannot find dimention");
    if (const TiXmlElement* list = element->FirstChildElement("SubImages"))
        for (const TiXmlElement* e = list->FirstChildElement("SubImage"); e; e = e->NextSiblingElement())
            subImages.push_back(TransformImageLoader::GI().GetByReference(name, description.GetPath(),
                                                                          "TransformImage", e, "timg", nullptr,
                                                                          false));
    // Comes last because Prepare walks subImages, which must be filled by now. Without a SubImages
    // element the picture stays empty and Draw adds nothing.
    Prepare();
}

void CompositeImage::Prepare()
{
    for (const TransformImage* sub : subImages)
        sub->Draw(Point2DF(), &picture);
}

void CompositeImage::CollectDependencies(std::set<Resource*>& dependencies)
{
    for (TransformImage* sub : subImages)
    {
        sub->CollectDependencies(dependencies);
        dependencies.insert(sub);
    }
}

void CompositeImage::Draw(const Point2DF& position, int anchor, int, const Transform& transform, Color,
                          Graphics* list) const
{
    const Point2DF anchorOffset = AncherPointOffset(picture.GetSize(), anchor);
    for (size_t i = 0, n = picture.GetItemCount(); i < n; ++i)
    {
        DrawItem item = picture.GetItem(i);
        // Moves the local copy. The stored item keeps its vertices, so the anchor offset does not
        // add up over repeated draws.
        item.Translate(anchorOffset);
        list->AddItem(item, position, transform, Color());
    }
}
