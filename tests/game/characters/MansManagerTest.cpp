/*
 * Checks the manager that builds a level's characters from its Mans element, keeps them by name
 * and updates, draws and restores them together. A test first writes the type and placement files,
 * since loading reads them at once, then hands over the element as text and inspects the
 * characters found by name. The fixture deletes the manager before and after each test, so none
 * sees another's characters. Failures while loading are logged and leave out only the character
 * concerned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/characters/CommonMan.h"
#include "game/characters/Kelmo.h"
#include "game/characters/ManCreaters.h"
#include "game/characters/Pilko.h"
#include "game/world/DrawList.h"
#include "game/world/Thing.h"
#include "tests/game/characters/ManagerFixture.h"

using managertest::RecordingState;
using testsupport::ThrownText;
using Strings = std::vector<std::string>;

namespace {

class MansManagerTest : public managertest::ManagerTest
{
};

}  // namespace

TEST_F(MansManagerTest, LoadsEveryNodeFromTheFirstManOnAndLeavesOutTheOnesThatFail)
{
    // The second argument becomes the extension of the type file, and the manager picks the class
    // by it.
    PutMan("Anna", "Kelmo", "Hall", 100, 500);
    PutMan("bob", "Pilko", "Hall", 200, 480);
    PutMan("Carl", "CommonMan", "Attic", 300, 500);
    PutMan("Fred", "CommonMan", "Hall", 400, 500);
    PutMan("Dora", "commonman", "Hall", 100, 500);   // the class name differs in case
    PutMan("Gus", "xml", "Hall", 100, 500);          // no class of that name
    PutMan("Eve", "Kelmo", "Cellar", 100, 500);      // no such location
    PutType("Hal", "Pilko");                         // no placement file
    // Anna, bob, Carl and Fred stay. Dora, Gus, Eve and Hal fail for the reasons above, and the
    // last entry fails because anna equals Anna when case is ignored.
    LoadMans("<Mans><Note>Ignored</Note><Man>Anna</Man><!-- between --><Man>bob</Man><Man>Dora</Man><Man>Gus</Man>"
             "<Man>Eve</Man><Man>Hal</Man><Man>Carl</Man><Other>Fred</Other><Man>anna</Man></Mans>");

    MansManager& mans = MansManager::GI();
    ASSERT_EQ(mans.Size(), 4u);
    EXPECT_NE(dynamic_cast<Kelmo*>(GetMan("Anna")), nullptr);
    EXPECT_NE(dynamic_cast<Pilko*>(GetMan("bob")), nullptr);
    EXPECT_NE(dynamic_cast<CommonMan*>(GetMan("Carl")), nullptr);
    // Fred is listed under Other, yet he is loaded: once the first Man is found, the names of the
    // following nodes no longer matter. The Note before it is skipped.
    EXPECT_NE(dynamic_cast<CommonMan*>(GetMan("Fred")), nullptr);
    EXPECT_EQ(GetMan("Ignored"), nullptr);

    // Each read from both files, his snapshot taken before his one state.
    Man* bob = GetMan("bob");
    EXPECT_EQ(bob->position, LocationPoint(Point2DF(200, 480), "Hall"));
    EXPECT_EQ(bob->walkSpeed, Point2DF(5, 5));
    EXPECT_EQ(bob->GetStack().size(), 1u);
    EXPECT_EQ(StateOf(bob), "Stand");
    ASSERT_TRUE(bob->HasSnapshot());
    // The snapshot holds no state of its own, so a restore has to give him a first state anew.
    EXPECT_TRUE(bob->GetSnapshot()->GetStack().empty());
    EXPECT_EQ(GetMan("Anna")->leftRightDpos, Point2DF(78, 0));  // the neighbour's own offsets
    EXPECT_EQ(GetMan("Carl")->position.location, "Attic");

    EXPECT_TRUE(HasInfo("Load man from file Anna"));
    EXPECT_TRUE(HasInfo("Load man from file Fred"));
    EXPECT_FALSE(HasInfo("Load man from file Ignored"));
    // The first message ends right after the folder, without a name, which fits the XML comment
    // between the entries: it is a node too but holds no text. Eve causes two messages, one from
    // the locations and one from the manager.
    for (const char* error : {"MansManager->Create-> FileLoader::GetExtension-> cant find file Season0\\Mans\\",
                              "MansManager->Create->Dora factory cannot find query object type",
                              "MansManager->Create->Gus factory cannot find query object type",
                              "LocationManager->Get-> cannot find obj name = Cellar",
                              "MansManager->Create->Eve illegal start location = Cellar",
                              "MansManager->Create->anna object with name anna already created"})
        EXPECT_TRUE(HasError(error)) << error;
    // The missing placement file is the file source's error, named after
    // the character.
    bool halLogged = false;
    // Only the start of the line is compared, as the rest is the file source's wording; the space
    // after Hal keeps longer names from matching.
    for (const std::string& line : Errors())
        halLogged = halLogged || line.rfind("MansManager->Create->Hal ", 0) == 0;
    EXPECT_TRUE(halLogged);
}

TEST_F(MansManagerTest, NothingToLoad)
{
    MansManager::GI().Load(nullptr);
    // Without any Man there is no node to start from, so Other is not loaded here, unlike Fred in
    // the test above.
    LoadMans("<Mans><Other>Anna</Other></Mans>");
    LoadMans("<Mans/>");
    EXPECT_EQ(MansManager::GI().Size(), 0u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MansManagerTest, RegistryFactoriesAndLookups)
{
    MansManager& mans = MansManager::GI();
    MansManager::Registry& registry = mans.GetMans();
    EXPECT_EQ(registry.GetName(), "MansManager");
    EXPECT_EQ(mans.GetName(), "MansManager");
    // The manager is the creater of its own registry; the cast turns its address into that of the
    // base the registry stores.
    EXPECT_EQ(registry.GetCreater(), static_cast<MansManager::Registry::Creater*>(&mans));
    EXPECT_EQ(registry.GetGetMode(), MansManager::Registry::LogIt);
    EXPECT_EQ(registry.GetCreateMode(), MansManager::Registry::LogIt);
    EXPECT_TRUE(registry.GetDeleteOnDestroy());
    EXPECT_EQ(registry.GetAutoCreate(), 0);
    EXPECT_FALSE(registry.GetExtraFlag());
    // The manager already exists through GI(), so constructing another one directly throws.
    EXPECT_EQ(ThrownText([] { MansManager second; }), "Cannot create instance of MansManager");

    // Class names compare exactly.
    std::unique_ptr<Man> pilko(mans.CreateByType("Pilko", "P"));
    // The caller owns what CreateByType returns, hence the unique_ptr around each result.
    std::unique_ptr<Man> kelmo(mans.CreateByType("Kelmo", "K"));
    std::unique_ptr<Man> common(mans.CreateByType("CommonMan", "C"));
    EXPECT_NE(dynamic_cast<Pilko*>(pilko.get()), nullptr);
    EXPECT_NE(dynamic_cast<Kelmo*>(kelmo.get()), nullptr);
    EXPECT_NE(dynamic_cast<CommonMan*>(common.get()), nullptr);
    EXPECT_EQ(pilko->GetName(), "P");
    EXPECT_EQ(mans.CreateByType("pilko", "p"), nullptr);
    // The base class has no factory of its own; as with the misspelled class name, the result is
    // null and nothing is thrown.
    EXPECT_EQ(mans.CreateByType("Man", "m"), nullptr);
    EXPECT_EQ(&PilkoCreater::GI(), &PilkoCreater::GI());
    EXPECT_EQ(ThrownText([&] { mans.Copy(pilko.get()); }), "cannot find copy funk");

    PutMan("Anna", "Kelmo", "Hall", 100, 500);
    LoadMans("<Mans><Man>Anna</Man></Mans>");
    MarkLog();
    // Unlike class names, character names are found without regard to case.
    EXPECT_EQ(mans.Get("ANNA"), GetMan("Anna"));
    // With the get mode LogIt, a missing name gives null and one error line instead of an
    // exception.
    EXPECT_EQ(mans.Get("Nobody"), nullptr);
    EXPECT_EQ(Errors(), Strings{"MansManager->Get-> cannot find obj name = Nobody"});

    // A thing asked for the record of a character it has none of names the
    // missing character through the manager.
    PutPlainThing("Box", "Hall", 10, 10);
    LoadThings("<Things><Thing>Box</Thing></Things>");
    MarkLog();
    // Box has no record for Anna either, but she exists, so only the call for Ghost leaves an
    // error.
    Get("Box")->GetManInfo("Anna");
    Get("Box")->GetManInfo("Ghost");
    EXPECT_EQ(Errors(), Strings{"MansManager->Get-> cannot find obj name = Ghost"});

    // A new manager after the level's one is deleted starts empty.
    MansManager::DeleteInstance();
    // The references mans and registry are no longer valid after the deletion, so the manager is
    // asked for again.
    EXPECT_EQ(MansManager::GI().Size(), 0u);
}

TEST_F(MansManagerTest, UpdatesDrawsAndPointsInNameOrderWithoutRegardToCase)
{
    PutMan("bob", "Pilko", "Hall", 200, 500);
    PutMan("Carl", "CommonMan", "Hall", 300, 500);
    PutMan("Anna", "Kelmo", "Hall", 100, 500);
    // The order of loading differs from the expected one, and a comparison by character code would
    // put bob after Carl, so neither can pass for the right order.
    LoadMans("<Mans><Man>bob</Man><Man>Carl</Man><Man>Anna</Man></Mans>");
    Man* anna = GetMan("Anna");
    Man* bob = GetMan("bob");
    Man* carl = GetMan("Carl");

    Strings updated;
    // The states are pushed in yet another order. Each sits on top of its character's stack and
    // writes down his name when updated.
    for (Man* man : {carl, bob, anna})
        man->PushState(new RecordingState(&updated, nullptr, nullptr));
    Frames(1);
    EXPECT_EQ(updated, (Strings{"Anna", "bob", "Carl"}));
    // The recording state does not touch this field, so the value must come from the character's
    // own update around it.
    EXPECT_EQ(bob->virtualLocation, "Hall");  // the characters' own update ran

    MansManager::GI().AddToDrawList();
    EXPECT_EQ(DrawList::GI().GetObjects(), (std::vector<DrawObject*>{anna, bob, carl}));
    // The draw list is shared, so it is emptied to leave no pointers to these characters behind.
    DrawList::GI().Clear();

    // Each marker centred 250 above his feet, at the level point (the hall
    // lies at 1000, 0).
    GraphicsLayer layer("Map");
    MansManager::GI().DrawMapPointers(layer);
    const Graphics* drawn = layer.GetGraphics();
    ASSERT_EQ(drawn->GetItemCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const DrawVertex& corner = drawn->GetItem(i).vertices[0];
        // Half of the 16 by 8 marker is taken off the centre: for Anna the corner is at 1000 + 100
        // - 8 = 1092 and 500 - 250 - 4 = 246. As x grows with i, this also checks the order of
        // drawing.
        EXPECT_FLOAT_EQ(corner.x, 1000 + 100 * (i + 1) - 8) << i;
        EXPECT_FLOAT_EQ(corner.y, 500 - 250 - 4) << i;
    }
}

TEST_F(MansManagerTest, RestoreBringsEveryoneBackToHisStartAndDropsHisStatesWithoutRunningThem)
{
    PutMan("Anna", "Kelmo", "Hall", 100, 500, {"Hall 300 500", "Hall 100 500"});
    PutMan("bob", "Pilko", "Hall", 600, 500);
    LoadMans("<Mans><Man>Anna</Man><Man>bob</Man></Mans>");
    Man* anna = GetMan("Anna");
    Man* bob = GetMan("bob");
    // The state pushed on a character with a route carries out the walk it
    // asks for at once; he walks from his first update on.
    EXPECT_EQ(anna->GetStack().size(), 1u);
    // Loading alone has started the walk, but his position is unchanged until the first update.
    EXPECT_TRUE(anna->wayActive);
    EXPECT_EQ(anna->position, LocationPoint(Point2DF(100, 500), "Hall"));
    // The name is kept rather than written out, so the check after a restore compares with
    // whatever loading gave him.
    const std::string annaFirstState = StateOf(anna).str();

    Frames(10);
    EXPECT_EQ(StateOf(anna), "Move");
    EXPECT_GT(anna->position.x, 100);
    // Both values differ from those he starts with, so a restore that missed either would show
    // below.
    bob->visible = false;
    bob->direction = Man::Right;
    int exits = 0, deleted = 0;
    anna->PushState(new RecordingState(nullptr, &exits, &deleted));
    bob->PushState(new RecordingState(nullptr, &exits, &deleted));
    // A requested state waits for a later update. None follows before the restore, so this one is
    // still pending and has to be deleted as well.
    bob->RequestChangeState(new RecordingState(nullptr, &exits, &deleted));

    // The second round shows that the snapshot survives being used and can be restored from again.
    for (int restart = 0; restart < 2; ++restart)
    {
        MansManager::GI().RestoreAll();
        EXPECT_EQ(exits, 0);
        // All three recording states, two pushed and one requested, are deleted without their Exit
        // being called. The counters are not reset, so in the second round they also show that
        // none is deleted twice.
        EXPECT_EQ(deleted, 3);
        for (Man* man : {anna, bob})
        {
            EXPECT_EQ(man->GetStack().size(), 1u) << man->GetName().str();
            EXPECT_EQ(man->GetRequestedState(), nullptr);
            EXPECT_TRUE(man->HasSnapshot());
        }
        EXPECT_EQ(StateOf(anna).str(), annaFirstState);
        EXPECT_EQ(StateOf(bob), "Stand");
        EXPECT_EQ(anna->position, LocationPoint(Point2DF(100, 500), "Hall"));
        EXPECT_TRUE(anna->wayActive);
        // He heads for the first point of his route again, index 0, whatever he had reached
        // before.
        EXPECT_EQ(anna->destination, LocationPoint(Point2DF(300, 500), "Hall"));
        EXPECT_EQ(anna->currentControlPoint, 0);
        EXPECT_TRUE(bob->visible);
        EXPECT_EQ(bob->direction, Man::Left);
        EXPECT_EQ(bob->position, LocationPoint(Point2DF(600, 500), "Hall"));

        // Running on shows that the restored state works: Anna sets off from x = 100 again, and
        // Bob, who has no route, keeps standing.
        Frames(10);
        EXPECT_EQ(StateOf(anna), "Move");
        EXPECT_GT(anna->position.x, 100);
        EXPECT_EQ(StateOf(bob), "Stand");
    }
}
