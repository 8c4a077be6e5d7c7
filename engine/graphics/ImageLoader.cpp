/*
 * Names the fallback image and leaves its loading to the inherited LoadGuarantee.
 */
#include "engine/graphics/ImageLoader.h"

Image* ImageLoader::GetGuarantee() { return LoadGuarantee("engine_image_guarantee"); }
