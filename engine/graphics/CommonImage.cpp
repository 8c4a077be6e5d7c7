/*
 * Turns one rectangle of a texture into a textured quad in a draw list. SetTexture and Set store
 * the texture, source rectangle and drawn size and finish with ComputeUV, so Draw only reads
 * values that are ready. The texture is held by plain pointer and not deleted here, so it has to
 * outlive the image.
 */
#include "engine/graphics/CommonImage.h"

#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/Transform.h"
#include "engine/resources/ResourceCP.h"

namespace {

// Images that code makes in a frame share their type's text.
const QFString& ImageType()
{
    static const QFString type = QFString::Lasting("img");
    return type;
}

}  // namespace

CommonImage::CommonImage() { SetTypeIfUnknown(ImageType()); }

CommonImage::CommonImage(Texture* t)
{
    SetTypeIfUnknown(ImageType());
    SetTexture(t);
}

CommonImage::CommonImage(Texture* t, const Rect2D& sourceRect, const Point2DF& imageOffset, const Point2DF& drawnSize)
{
    SetTypeIfUnknown(ImageType());
    Set(t, sourceRect, imageOffset, drawnSize);
}

CommonImage::CommonImage(const ResourceCP& description) : Image(description)
{
    const TiXmlElement* element = description.GetElement("Image");
    if (!element)
        throw QFString("cannot find Image element");
    // Null for a missing default and for one of another type. Only its texture serves as a
    // fallback; its rectangle, size and offset are not taken over.
    auto* defaultImage = dynamic_cast<CommonImage*>(description.GetDefault());
    Texture* t = TextureLoader::GI().GetByReference(name, description.GetPath(), "Texture", element, "jpg",
                                                    defaultImage ? defaultImage->texture : nullptr,
                                                    defaultImage != nullptr);
    // Has to come before the locals below: it makes source and size span the whole picture, and
    // those values stand wherever the element gives none.
    SetTexture(t);
    Rect2D sourceRect = source;
    Point2DF imageOffset;
    Point2DF drawnSize = size;
    XmlUtils::LoadRect(element, sourceRect);
    XmlUtils::LoadPoint(element, "dimention", drawnSize);
    XmlUtils::LoadPoint(element, "offset", imageOffset);
    Set(t, sourceRect, imageOffset, drawnSize);
}

void CommonImage::SetTexture(Texture* t)
{
    texture = t;
    Point2DF pictureSize = t ? t->GetSize() : Point2DF();
    source = Rect2D(Point2DF(), pictureSize);
    size = pictureSize;
    ComputeUV();
}

void CommonImage::Set(Texture* t, const Rect2D& sourceRect, const Point2DF& imageOffset, const Point2DF& drawnSize)
{
    texture = t;
    source = sourceRect;
    offset = imageOffset;
    size = drawnSize;
    ComputeUV();
}

void CommonImage::ComputeUV()
{
    Point2DF pow2 = texture ? texture->GetPow2Size() : Point2DF();
    // A texture still without pixels (a video's, before its first frame) has
    // no size to divide by.
    if (pow2.x <= 0 || pow2.y <= 0)
    {
        // Stays empty until SetTexture or Set runs again, since nothing else recomputes it.
        uv = Rect2D();
        return;
    }
    // With a power-of-two width of 128, a picture 100 wide ends at u = 0.78125, not at 1.
    uv = Rect2D(source.x_s / pow2.x, source.y_s / pow2.y, source.x_e / pow2.x, source.y_e / pow2.y);
}

void CommonImage::CollectDependencies(std::set<Resource*>& dependencies)
{
    if (!texture)
        return;
    texture->CollectDependencies(dependencies);
    dependencies.insert(texture);
}

void CommonImage::Draw(const Point2DF& position, int anchor, int mirror, const Transform& transform, Color color,
                       Graphics* list) const
{
    DrawItem quad(texture, uv, mirror, size, AncherPointOffset(size, anchor), color);
    // The quad already carries the colour, so white is passed; the multiply still runs and turns a
    // channel of 255 into 254. The offset joins the position, so the transform neither scales nor
    // turns it.
    list->AddItem(quad, position + offset, transform, Color());
}
