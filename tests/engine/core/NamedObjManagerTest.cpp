/*
 * Exercises a registry of named objects: lookup without regard to case or separator, the report
 * modes for misses and failed creations, ownership through a factory, and deep or shallow
 * assignment. The tests drive a small registry named "Items", whose name prefixes the expected
 * messages, and a factory that counts what passes through it, so the counters show who made or
 * destroyed an object. Logged errors are read from a capture that is declared before the registry.
 * The last tests cover Singleton, whose instance is global state that must be cleared again, and
 * NamedObj.
 */
#include <gtest/gtest.h>

#include "engine/core/NamedObjManager.h"
#include "engine/core/Singleton.h"
#include "tests/support/TestSupport.h"

namespace {

struct Item : NamedObj
{
    explicit Item(const QFString& n) : NamedObj(n) {}
};

struct ItemCreater : NamedObjManager<Item>::Creater
{
    int created = 0;
    int destroyed = 0;
    Item* Create(const QFString& n) override
    {
        ++created;
        return new Item(n);
    }
    // Copies are not counted in created, though their destruction counts in destroyed, so
    // destroyed may end up the larger number.
    Item* Copy(Item* from) override { return new Item(from->GetName()); }
    void Destroy(Item* item) override
    {
        ++destroyed;
        delete item;
    }
};

struct Registry : NamedObjManager<Item>
{
    Registry() : NamedObjManager<Item>("Items") {}
};

}  // namespace

TEST(NamedObjManager, FindsNamesWithoutCaseAndSeparator)
{
    Registry r;
    Item* door = new Item("anim/door");
    ASSERT_TRUE(r.Insert(door));
    EXPECT_EQ(r.Get("Anim\\Door"), door);

    Item* other = new Item("ANIM/DOOR");
    // A refused insert leaves ownership with the caller, which is why the test deletes the object
    // itself.
    EXPECT_FALSE(r.Insert(other));
    EXPECT_EQ(r.Find("anim/door"), door);
    delete other;
    EXPECT_FALSE(r.Insert(nullptr));
}

TEST(NamedObjManager, MissingNameReportModes)
{
    testsupport::LogCapture log;
    Registry r;
    EXPECT_EQ(r.Get("ghost"), nullptr);
    EXPECT_TRUE(log.Errors().empty());

    // Before this call a miss returned null silently. Mode 3 logs the text and still returns null;
    // mode 4 below throws the same text as a QFString.
    r.SetGetMode(3);
    EXPECT_EQ(r.Get("ghost"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Items->Get-> cannot find obj name = ghost"});

    r.SetGetMode(4);
    try
    {
        r.Get("ghost");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Items->Get-> cannot find obj name = ghost");
    }
}

TEST(NamedObjManager, AutoCreateReportsFirstThenRegisters)
{
    testsupport::LogCapture log;
    ItemCreater creater;  // outlives the registry, which destroys through it
    Registry r;
    r.SetCreater(&creater);
    r.SetAutoCreate(true);
    r.SetGetMode(3);
    Item* made = r.Get("fresh");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(r.Find("FRESH"), made);
    // The miss is logged even though creation then succeeds, so a non-null result can come with an
    // error line.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Items->Get-> cannot find obj name = fresh"});
}

TEST(NamedObjManager, AutoCreateFailureIsReportedWithTheCause)
{
    testsupport::LogCapture log;
    Registry r;  // own creater: cannot create
    r.SetAutoCreate(true);
    r.SetGetMode(3);
    r.SetCreateMode(4);
    EXPECT_EQ(r.Get("x"), nullptr);
    auto errors = log.Errors();
    // The first entry is the plain miss; the second repeats it with the reason for the failed
    // creation appended.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Items->Get-> cannot find obj name = x Items->Create->x cannot find create funk");
}

TEST(NamedObjManager, DuplicateCreate)
{
    testsupport::LogCapture log;
    ItemCreater creater;  // outlives the registry, which destroys through it
    Registry r;
    r.SetCreater(&creater);
    ASSERT_NE(r.CreateAndAdd("one"), nullptr);

    EXPECT_EQ(r.Create("ONE"), nullptr);
    // The message gives the name as it was asked for, "ONE", although the stored object is called
    // "one".
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Items->Create->ONE object with name ONE already created"});

    r.SetCreateMode(2);
    EXPECT_EQ(r.Create("one"), nullptr);
    // Create mode 2 refuses without a report, so the count stays at the 1 left by the previous
    // call. The factory's counter also stays at 1: a duplicate is refused before the factory is
    // asked.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(creater.created, 1);
}

TEST(NamedObjManager, DefaultCreaterCannotCreate)
{
    testsupport::LogCapture log;
    Registry r;
    EXPECT_EQ(r.CreateAndAdd("x"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Items->Create->x cannot find create funk"});
}

TEST(NamedObjManager, DeleteAllWithoutCreaterThrowsBeforeDeleting)
{
    Registry r;
    // The item lives on the stack, so the registry must give it up through Clear and not by
    // deleting it.
    Item item("kept");
    r.Insert(&item);
    r.SetCreater(nullptr);
    try
    {
        r.DeleteAll();
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Items->haven t creater");
    }
    EXPECT_EQ(r.Find("kept"), &item);
    r.Clear();
}

TEST(NamedObjManager, DeletesThroughFactoryAndCopiesDeep)
{
    ItemCreater creater;
    {
        Registry r;
        r.SetCreater(&creater);
        r.CreateAndAdd("a");
        r.CreateAndAdd("b");
        r.Delete("A");
        EXPECT_EQ(creater.destroyed, 1);
        EXPECT_FALSE(r.Contains(QFString("a")));

        // The source's policy decides how the copy is made.
        r.SetExtraFlag(true);
        Registry copy;
        copy = r;
        ASSERT_NE(copy.Find("b"), nullptr);
        EXPECT_NE(copy.Find("b"), r.Find("b"));
    }
    // Delete("A") accounts for 1. The inner scope then ends two registries, each with its own "b",
    // which makes 3; the copy destroys through the factory it took over from the source.
    EXPECT_EQ(creater.destroyed, 3);  // a, then b in each registry
}

TEST(NamedObjManager, CopyTakesNameFactoryAndWholePolicy)
{
    testsupport::LogCapture log;
    ItemCreater creater;  // outlives both registries
    NamedObjManager<Item> source("Source");
    // Read back below in this order: delete on destroy, auto create, then get mode 3, create mode
    // 2, the extra flag and the factory. The 7 is not read back.
    source.SetPolicy(false, true, 7, 3, 2, true, &creater);
    source.CreateAndAdd("x");

    NamedObjManager<Item> target("Target");
    target.SetCreater(&creater);
    // Gives the assignment something to replace, so that destroyed becomes 1 before "x" arrives.
    target.CreateAndAdd("old");
    target = source;

    EXPECT_EQ(target.GetName(), "Source");
    EXPECT_EQ(target.GetCreater(), &creater);
    EXPECT_FALSE(target.GetDeleteOnDestroy());
    EXPECT_EQ(target.GetAutoCreate(), 1);
    EXPECT_EQ(target.GetGetMode(), 3);
    EXPECT_EQ(target.GetCreateMode(), 2);
    EXPECT_TRUE(target.GetExtraFlag());
    // Deep: the old entry went through the factory, "x" is a copy of its own.
    EXPECT_EQ(creater.destroyed, 1);
    EXPECT_EQ(target.Find("old"), nullptr);
    ASSERT_NE(target.Find("X"), nullptr);
    EXPECT_NE(target.Find("x"), source.Find("x"));
    // Messages carry the copied name.
    target.SetAutoCreate(false);
    // Auto create came over with the policy; had it stayed on, this call would have made a
    // "ghost".
    target.Get("ghost");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Source->Get-> cannot find obj name = ghost"});
    // Delete on destroy is off in both registries, so their entries have to be deleted by hand.
    target.DeleteAll();
    source.DeleteAll();
}

TEST(NamedObjManager, ShallowCopySharesObjectsAndOutlivesTheSource)
{
    Item shared("shared");
    NamedObjManager<Item> target("Target");
    NamedObjManager<Item>::Creater* sourceFactory = nullptr;
    {
        NamedObjManager<Item> source("Source");  // own factory, flag clear
        // Keeps the source's destructor off the stack object, which the target still refers to
        // after the scope.
        source.SetDeleteOnDestroy(false);
        source.Insert(&shared);
        // Compared as an address later, when the factory behind it is gone, and not called
        // through.
        sourceFactory = source.GetCreater();
        target = source;
        EXPECT_EQ(target.Find("SHARED"), &shared);
        EXPECT_FALSE(target.GetDeleteOnDestroy());
    }
    // The default factory in use is the target's own, not the gone source's.
    ASSERT_NE(target.GetCreater(), nullptr);
    EXPECT_NE(target.GetCreater(), sourceFactory);
    EXPECT_EQ(testsupport::ThrownText([&] { target.GetCreater()->Create("y"); }), "cannot find create funk");
    target.Clear();
}

TEST(NamedObjManager, GetOrCreateDoesNotRegister)
{
    ItemCreater creater;  // outlives the registry, which destroys through it
    Registry r;
    r.SetCreater(&creater);
    // The object is made but left out of the registry, so the caller owns it and must delete it.
    Item* made = r.GetOrCreate("loose");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(r.Contains(made));
    delete made;
    // Works in whichever order the two arguments are evaluated: the first call makes the object,
    // the second finds it under the same name.
    EXPECT_EQ(r.GetOrCreateAndAdd("kept"), r.GetOrCreateAndAdd("KEPT"));
}

namespace {
// Singleton is the first base, so its constructor runs before NamedObj has named the new object.
struct Service : Singleton<Service>, NamedObj
{
    Service() : NamedObj("ServiceName") {}
};
}  // namespace

TEST(Singleton, SecondInstanceThrowsWithTheFirstName)
{
    Service& first = Service::GI();
    EXPECT_EQ(&Service::GI(), &first);
    try
    {
        Service second;
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Cannot create instance of ServiceName");
    }
    // Deleting the instance is followed by ResetInstance, so that HasInstance answers false for
    // whatever runs next.
    delete &first;
    Service::ResetInstance();
    EXPECT_FALSE(Service::HasInstance());
}

TEST(NamedObj, DefaultNameAndMessage)
{
    NamedObj plain;
    // The placeholder name does not count as a name.
    EXPECT_EQ(plain.GetName(), "NoName");
    EXPECT_FALSE(plain.HasName());
    NamedObj named("Reg");
    EXPECT_TRUE(named.HasName());
    EXPECT_EQ(named.MakeMessage("text"), "Reg->text");
}
