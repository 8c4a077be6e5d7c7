#pragma once

#include "engine/core/Creater.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/CommonAnimation.h"

// An animation read from an "Animation" element (type "ianim"):
//
//   <Animation dimention_x="64" dimention_y="64">
//     <DefaultFrame time="0.1" TransformImage_name="Anim\hero_frame"/>
//     <Frames>
//       <Frame time="0.2" TransformImage_name="Anim\hero_0"/>
//       <Frame><TransformImage ancher_point="CENTER"/></Frame>
//     </Frames>
//   </Animation>
//
// Every frame must end up with an image. Without "dimention" the animation
// takes the size of its first frame's image.
class ImageAnimation : public CommonAnimation
{
public:
    // Throws "Frame " + i + "Havent Image" for a frame without an image.
    explicit ImageAnimation(const ResourceCP& description);

    // Each frame's transform image with what it holds, and the default
    // frame's transform image unless it is the animation's own.
    void CollectDependencies(std::set<Resource*>& dependencies) override;
};

// Makes an ImageAnimation for the type "ianim".
class ImageAnimationCreater final : public Creater<Animation, ResourceCP>,
                                    public SimpleSingleton<ImageAnimationCreater>
{
public:
    Animation* Create(const ResourceCP& description) override;

private:
    friend class SimpleSingleton<ImageAnimationCreater>;
    ImageAnimationCreater() = default;
};
