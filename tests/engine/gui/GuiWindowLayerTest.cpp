// One window of the playing screen's layout drawn into a layer of its own at
// once, on a recording device, and left out of the GUI's own pass.

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/graphics/MainGraphics.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/GuiSetup.h"
#include "engine/gui/GuiWindowLayer.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/support/TestSupport.h"

namespace {

// Puts the main menu layout under the sheet and keeps one window of it, the GUI's own layer and a
// separate target layer, so a test can compare what reaches either layer.
class GuiWindowLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CEGUI::Exception::setStdErrEnabled(false);
        testsupport::StartResources(true, "InternalEngineResources\\resourse_description");
        frame.SetSleep([](int) {});
        frame.InitDevice(false, nullptr, IntSize{1024, 768}, IntSize{1024, 768}, false, 1);
        InitGui();
        ASSERT_NE(GetGuiSheet(), nullptr) << log.Text();
        GetGuiSheet()->addChild(CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MainMenu.layout"));
        // Checked first because getChild throws on an unknown path. The path begins with the
        // layout's root window.
        ASSERT_TRUE(GetGuiSheet()->isChild("Root/ThingInfoWindow"));
        window = GetGuiSheet()->getChild("Root/ThingInfoWindow");
        gui = GraphicsLayerManager::GI().GetLayer("GuiFirst");
        ASSERT_NE(gui, nullptr);
    }

    void TearDown() override
    {
        // The GUI goes first, then the layers lose what was drawn, and the frame is released last.
        // The GUI layer is still used after the shutdown, since the manager holds it.
        ShutdownGui();
        gui->Clear();
        target.Clear();
        testsupport::ResetResources();
        frame.Release();
    }

    // The GUI's own pass: how many items it leaves in its layer.
    size_t GuiPass()
    {
        // Cleared first, so the count covers this pass alone.
        gui->Clear();
        RenderGui();
        return gui->GetGraphics()->GetItemCount();
    }

    testsupport::RuntimeView runtime{RUNTIME_DIR};
    testsupport::LogCapture log;
    platform::d3d9::ScopedRecordingDirect3D recording;
    MainGraphics frame;
    CEGUI::Window* window = nullptr;
    GraphicsLayer* gui = nullptr;
    GraphicsLayer target{"Target"};
};

}  // namespace

TEST_F(GuiWindowLayer, TheWindowIsDrawnIntoTheLayerAndNotByTheGui)
{
    window->setText("a cake");
    window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 200), CEGUI::UDim(0, 100)));
    window->setVisible(false);
    // The baseline is taken with the window hidden but already placed and captioned, so only its
    // visibility differs later.
    const size_t without = GuiPass();

    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
    GraphicsLayer* before = renderer.GetGraphicsLayer();
    // Shown just for this one call: a hidden window would not be drawn, and one left visible would
    // be drawn again by the GUI's pass.
    window->setVisible(true);
    DrawGuiWindowIntoLayer(window, &target);
    window->setVisible(false);
    // The renderer is switched to the target for the draw and must be switched back, or the rest
    // of the GUI would land there.
    EXPECT_EQ(renderer.GetGraphicsLayer(), before);
    ASSERT_GT(target.GetGraphics()->GetItemCount(), 0u) << log.Text();
    // The GUI's next pass draws exactly what it drew without the window.
    EXPECT_EQ(GuiPass(), without);

    // On the device: the window's quads inside its rectangle.
    recording.Log().ClearLog();
    ASSERT_TRUE(frame.StartFrame());
    // Only the target is flushed, so the recorded draws contain nothing from the GUI's layer.
    target.Flush(&frame);
    frame.FinishFrame();
    const auto draws = recording.Log().Draws();
    ASSERT_FALSE(draws.empty());
    const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
    for (const auto& draw : draws)
        for (const auto& v : draw.vertices)
        {
            // One pixel of slack on each side: with a left edge at 200, an x of 199 still passes.
            EXPECT_GE(v.x, area.left() - 1);
            EXPECT_LE(v.x, area.right() + 1);
            EXPECT_GE(v.y, area.top() - 1);
            EXPECT_LE(v.y, area.bottom() + 1);
        }
}

TEST_F(GuiWindowLayer, AHiddenOrMissingWindowDrawsNothing)
{
    // Each call has a single reason to draw nothing: a hidden window, no window, then a visible
    // window with no layer.
    window->setVisible(false);
    DrawGuiWindowIntoLayer(window, &target);
    DrawGuiWindowIntoLayer(nullptr, &target);
    window->setVisible(true);
    DrawGuiWindowIntoLayer(window, nullptr);
    window->setVisible(false);
    EXPECT_EQ(target.GetGraphics()->GetItemCount(), 0u);
}
