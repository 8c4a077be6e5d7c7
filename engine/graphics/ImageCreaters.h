#pragma once

#include "engine/core/Creater.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceCP.h"

// Makes a CommonImage from an "Image" description (type "img").
class CommonImageCreater final : public Creater<Image, ResourceCP>, public SimpleSingleton<CommonImageCreater>
{
public:
    Image* Create(const ResourceCP& description) override;

private:
    friend class SimpleSingleton<CommonImageCreater>;
    CommonImageCreater() = default;
};

// Makes a CompositeImage from a "CompositeImage" description (type "cimg").
class CompositeImageCreater final : public Creater<Image, ResourceCP>, public SimpleSingleton<CompositeImageCreater>
{
public:
    Image* Create(const ResourceCP& description) override;

private:
    friend class SimpleSingleton<CompositeImageCreater>;
    CompositeImageCreater() = default;
};
