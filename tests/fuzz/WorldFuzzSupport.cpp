/*
 * Gives the fuzz targets a world that needs no real artwork. StartWorld writes the settings and a
 * fallback animation file, then registers a creater whose animations have timing and size but draw
 * nothing. All these animations share one frame count, fixed by the first StartWorld call, which
 * therefore has to come before animations are loaded. DropAnimations empties the loader between
 * inputs, while the settings and the registration stay for the life of the process.
 */
#include "tests/fuzz/WorldFuzzSupport.h"

#include <cstdint>

#include "engine/core/Creater.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/resources/ResourceCP.h"
#include "engine/resources/ResourceRegistry.h"
#include "game/app/EngineSettings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzzsupport {

const char* const TwoLocations =
    "<Locations>"
    "<Location name=\"Hall\" anchor_pos_x=\"1000\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"10.5\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "<Location name=\"Attic\" anchor_pos_x=\"0\" anchor_pos_y=\"0\" x=\"0\" y=\"0\" z=\"-3\""
    " dimention_x=\"800\" dimention_y=\"600\" floor_height=\"400\" floor_offset_y=\"500\"/>"
    "</Locations>";

namespace {

// Read on every call rather than copied into each animation, so a change would reach the existing
// ones too.
int frameCount = 2;

class FrameAnimation : public Animation
{
public:
    explicit FrameAnimation(const ResourceCP& description) : Animation(description) {}
    Point2DF GetDimention() const override { return Point2DF(16, 8); }
    // Times are in seconds, and an index out of range gives -1 here and in the two methods below.
    // With two frames, frame 1 runs from 0.1 to 0.2 and frame 2 gives -1.
    double GetFrameDuration(int i) const override { return IsValidFrame(i) ? 0.1 : -1; }
    double GetFrameStart(int i) const override { return IsValidFrame(i) ? 0.1 * i : -1; }
    double GetFrameEnd(int i) const override { return IsValidFrame(i) ? 0.1 * (i + 1) : -1; }
    int GetFrameCount() const override { return frameCount; }
    int GetLastFrame() const override { return frameCount - 1; }
    TransformImage GetFrameImage(int) const override { return TransformImage(); }
    void DrawFrame(int, Graphics*) const override {}
    bool IsValidFrame(int i) const override { return i >= 0 && i < frameCount; }
};

class FrameCreater : public Creater<Animation, ResourceCP>
{
public:
    Animation* Create(const ResourceCP& description) override { return new FrameAnimation(description); }
};

}  // namespace

void WriteText(const std::string& relativePath, const std::string& text)
{
    WriteFile(relativePath, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void StartWorld(const std::string& engineSettings, int framesPerAnimation)
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a call that throws halfway is not repeated; later calls return at
    // once and their arguments are ignored.
    done = true;
    frameCount = framesPerAnimation;
    WorkDir();
    WriteText("EngineSettings.xml", engineSettings);
    EngineSettings::GI().Load("EngineSettings.xml");
    WriteText("res/engine_animation_guarantee.fuzzanim", "fallback");
    // Static because the loader is handed its address and may use it long after this function has
    // returned.
    static FrameCreater creater;
    AnimationLoader::GI().RegisterCreater("fuzzanim", &creater);
    ResourceRegistry::GI().SetUseGuarantee(true);
}

void DropAnimations()
{
    AnimationLoader& loader = AnimationLoader::GI();
    // The first entry is looked up afresh on each pass, as unloading changes the container being
    // walked. The loop ends only because UnloadR takes the entry out.
    while (!loader.GetResources().empty())
        loader.UnloadR(loader.GetResources().begin()->first);
}

}  // namespace fuzzsupport
