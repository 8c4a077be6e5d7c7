/*
 * Checks that the script scheduler reaches the game's characters through the installed link.
 * ProcessOwners answers questions about names, protection and states from the real MansManager,
 * and ScriptRunner passes scripts on to ProcessManager. Both are global hooks, so the fixture
 * installs them on fresh managers and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"

#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/characters/MansManager.h"
#include "game/characters/ScriptRunner.h"
#include "game/scripting/ManScriptLink.h"
#include "script/ProcessManager.h"
#include "script/ProcessOwners.h"
#include "script/ScriptLoader.h"
#include "tests/game/world/WorldTestSupport.h"

namespace {

// The link on the real character manager, with characters made without
// files.
class ManScriptLinkTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        // Both managers are singletons, so leftovers of earlier tests go before the link is
        // installed and Bob is added.
        MansManager::DeleteInstance();
        ProcessManager::DeleteInstance();
        ManScriptLink::Install();
        bob = new Man("Bob");
        // An empty text means that Add threw nothing; otherwise the assertion reports the text and
        // the test body is not run.
        std::string thrown = testsupport::ThrownText([&] { MansManager::GI().GetMans().Add(bob); });
        ASSERT_EQ(thrown, "");
    }
    void TearDown() override
    {
        // The scheduler goes before the characters, so no process is left that names an owner
        // already gone. The hooks are cleared last.
        ProcessManager::DeleteInstance();
        MansManager::DeleteInstance();
        ProcessOwners::Set(nullptr);
        ScriptRunner::Set(nullptr);
        ResourceRegistry::GI().RegisterLoader("lua", &ScriptLoader::GI());
        WorldTest::TearDown();
    }

    Man* bob = nullptr;
};

}  // namespace

TEST_F(ManScriptLinkTest, AsksTheCharacterManagerAndTheCharacters)
{
    ProcessOwners& owners = ProcessOwners::Get();
    EXPECT_EQ(owners.Find("bob"), bob) << "the registry ignores letter case";
    EXPECT_EQ(owners.Find("Nobody"), nullptr);
    // A failed lookup gives null and also leaves an error in the log.
    EXPECT_TRUE(log.HasError("MansManager->Get-> cannot find obj name = Nobody"));
    EXPECT_EQ(owners.GetName(bob), "Bob");
    EXPECT_FALSE(owners.IsProtected(bob));
    bob->SetProtected(true);
    EXPECT_TRUE(owners.IsProtected(bob));

    // A state of that name, whatever it plays.
    bob->ChangeState(new GameState<Man>("PlayAnim"));
    EXPECT_EQ(owners.GetStateName(bob), "PlayAnim");
    owners.Stand(bob);
    EXPECT_EQ(owners.GetStateName(bob), "Stand");
}

TEST_F(ManScriptLinkTest, HandsArrivalScriptsToTheScheduler)
{
    ScriptRunner::Run("Scripts\\nothing", "Bob");
    // The slot exists at once, without an Update. An owner name of Bob instead of NO_CONTROL shows
    // that the character was found through the link.
    ASSERT_NE(ProcessManager::GI().FindSlot("Bob"), nullptr);
    EXPECT_EQ(ProcessManager::GI().FindSlot("Bob")->current->GetOwnerName(), "Bob");
}
