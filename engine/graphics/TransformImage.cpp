/*
 * Builds a placed image from its XML element, filling gaps from a default object, and draws it by
 * passing its own anchor and transform to the image it points to. Copies share that image, and it
 * is reported as a dependency together with whatever it depends on itself.
 */
#include "engine/graphics/TransformImage.h"

#include <tinyxml.h>

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/resources/ResourceCP.h"

namespace {
const char* const kType = "timg";
}  // namespace

TransformImage::TransformImage() { SetTypeIfUnknown(kType); }

// The base is default-constructed instead of copied, so the copy does not take over the other's
// resource identity.
TransformImage::TransformImage(const TransformImage& other)
    : Resource(), image(other.image), transform(other.transform), anchor(other.anchor)
{
    SetTypeIfUnknown(kType);
}

TransformImage::TransformImage(const ResourceCP& description) : Resource(description)
{
    // Null when the default is missing or of another type; every fallback below is then skipped.
    auto* defaultImage = dynamic_cast<TransformImage*>(description.GetDefault());
    const TiXmlElement* element = description.GetElement("TransformImage");
    if (!element)
        throw QFString("cannot find TransformImage element");
    if (const char* anchorName = element->Attribute("ancher_point"))
        anchor = AncherPointFromName(anchorName);
    else if (defaultImage)
        anchor = defaultImage->anchor;
    transform.Load(element, defaultImage ? &defaultImage->transform : nullptr);
    // The last argument says whether a default exists at all, which the image pointer alone cannot
    // tell: a default object may hold no image.
    image = ImageLoader::GI().GetByReference(name, description.GetPath(), "Image", element, "img",
                                             defaultImage ? defaultImage->image : nullptr, defaultImage != nullptr);
}

void TransformImage::Draw(const Point2DF& position, Graphics* list) const
{
    if (image)
        image->Draw(position, anchor, 0, transform, list);
}

void TransformImage::CollectDependencies(std::set<Resource*>& dependencies)
{
    if (!image)
        return;
    image->CollectDependencies(dependencies);
    dependencies.insert(image);
}
