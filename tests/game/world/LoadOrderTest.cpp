// The demo's three levels loaded one after the other as the game loads them
// (each load empties the resource groups of the level before), in every
// order, once with each level's background taken out of its level file:
// nothing of the level before may be read after its groups are gone, which
// the sanitizer build sees as a read of freed memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/filesystem.hpp>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsLayer.h"
#include "game/world/Level.h"
#include "tests/support/GameScreens.h"
#include "tests/support/LevelScreensFixture.h"
#include "tests/support/TestSupport.h"

namespace fs = boost::filesystem;

namespace {

struct DemoLevelNumbers
{
    int season;
    int level;
};

const DemoLevelNumbers kLevels[] = {{0, 0}, {0, 1}, {1, 0}};

struct LoadOrder
{
    // The level (index into kLevels) whose file names no background.
    int withoutBackground;
    std::array<int, 3> order;
};

std::vector<LoadOrder> AllOrders()
{
    std::vector<LoadOrder> orders;
    for (int without = 0; without < 3; ++without)
    {
        std::array<int, 3> order{0, 1, 2};
        do
            orders.push_back({without, order});
        while (std::next_permutation(order.begin(), order.end()));
    }
    return orders;
}

std::string LevelFile(const DemoLevelNumbers& numbers)
{
    return "res/Season" + std::to_string(numbers.season) + "/Levels/Level" + std::to_string(numbers.level) +
           "/level.xml";
}

// The staged runtime folder again, its files linked, with one level file
// written without its "backgraund_anim".
class RuntimeWithoutBackground
{
public:
    RuntimeWithoutBackground(const std::string& runtime, const DemoLevelNumbers& numbers)
    {
        const fs::path from(runtime), to(copy.Path());
        for (fs::recursive_directory_iterator it(from / "res"), end; it != end; ++it)
        {
            const fs::path target = to / fs::relative(it->path(), from);
            if (fs::is_directory(it->path()))
                fs::create_directories(target);
            else
                fs::create_symlink(it->path(), target);
        }
        for (const char* name : {"EngineSettings.xml", "Game.xml", "GameSettings.xml"})
            fs::copy_file(from / name, to / name);
        const fs::path level = to / LevelFile(numbers);
        const std::string text = testsupport::ReadFile(level.string());
        fs::remove(level);
        copy.Write(LevelFile(numbers), std::regex_replace(text, std::regex("backgraund_anim=\"[^\"]*\""), ""));
    }

    const std::string& Path() const { return copy.Path(); }

private:
    testsupport::TempDir copy;
};

// The changed copy comes first: the screens' runtime view is made from it.
class LoadOrders : public RuntimeWithoutBackground,
                   public testsupport::LevelScreensFixture<::testing::TestWithParam<LoadOrder>>
{
protected:
    LoadOrders()
        : RuntimeWithoutBackground(RUNTIME_DIR, kLevels[GetParam().withoutBackground]),
          LevelScreensFixture(RuntimeWithoutBackground::Path())
    {
    }
};

}  // namespace

TEST_P(LoadOrders, EachLevelPlaysWithNothingOfTheOneBefore)
{
    GraphicsLayer gameLayer("");
    for (int index : GetParam().order)
    {
        const DemoLevelNumbers& numbers = kLevels[index];
        SCOPED_TRACE("season " + std::to_string(numbers.season) + " level " + std::to_string(numbers.level));
        ASSERT_NO_FATAL_FAILURE(testsupport::EnterLevel(numbers.season, numbers.level, log));
        Level& level = Level::GI();
        if (index == GetParam().withoutBackground)
        {
            EXPECT_EQ(level.background.GetAnimation(), nullptr);
            EXPECT_EQ(level.backgroundSize, Point2DF(0, 0));
        }
        else
            EXPECT_NE(level.backgroundSize, Point2DF(0, 0));
        for (int i = 0; i < 5; ++i)
        {
            level.Update(0.04);
            level.Draw(&gameLayer);
            gameLayer.Clear();
        }
        // As the game leaves the level for the loading screen.
        level.Exit();
    }
}

INSTANTIATE_TEST_SUITE_P(TheDemo, LoadOrders, ::testing::ValuesIn(AllOrders()),
                         [](const ::testing::TestParamInfo<LoadOrder>& info) {
                             std::string name = "WithoutBackground" + std::to_string(info.param.withoutBackground) +
                                                "_Order";
                             for (int index : info.param.order)
                                 name += std::to_string(index);
                             return name;
                         });
