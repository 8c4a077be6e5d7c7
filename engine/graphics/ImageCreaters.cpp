/*
 * Each Create returns a new heap object as a raw pointer, built straight from the description it
 * is given.
 */
#include "engine/graphics/ImageCreaters.h"

#include "engine/graphics/CommonImage.h"
#include "engine/graphics/CompositeImage.h"

Image* CommonImageCreater::Create(const ResourceCP& description) { return new CommonImage(description); }

Image* CompositeImageCreater::Create(const ResourceCP& description) { return new CompositeImage(description); }
