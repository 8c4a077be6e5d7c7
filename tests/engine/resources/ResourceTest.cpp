/*
 * Checks how resources are found by name, shared, counted and freed, using a small resource kind
 * defined here. Each fixture test gets a temporary folder of XML files and a loader registered as
 * "probe"; asking the loader for a name builds an object from its file, which in turn asks the
 * loader for its dependency. Groups count the use of a resource and of what it depends on, and a
 * list of destroyed names shows the order in which objects die. Registry, groups and file keys
 * live in process-wide singletons, so the order of setup and teardown matters.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "engine/files/FileLoader.h"
#include "engine/resources/Loader.h"
#include "engine/resources/ResourceGroupManager.h"
#include "engine/resources/ResourceRegistry.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// Cleared in SetUp and not in TearDown, because a fixture's loader destroys what it still holds
// after TearDown has run and adds those names here.
std::vector<std::string> destroyed;

// A resource kind of the tests' own: element "Probe" with an optional
// "value", an optional dependency named by a "Dep" reference, and "fail" to
// make its construction throw.
class Probe : public Resource
{
public:
    // The throws come before the dependency is asked for, so a failed construction leaves none
    // behind. The destructor does not run for an object whose constructor threw, so its name never
    // reaches the destroyed list.
    Probe(const ResourceCP& d, Loader<Probe>& loader) : Resource(d)
    {
        const TiXmlElement* e = d.GetElement("Probe");
        if (!e)
            throw QFString("cannot find Probe element");
        if (e->Attribute("fail"))
            throw QFString("probe failed");
        if (const char* v = e->Attribute("value"))
            value = v;
        param = d.GetParam();
        // The final true makes the reference optional: with no Dep given and a null fallback the
        // result is null. The object's own name and path are passed so that references beginning
        // with "./" can be resolved against them.
        dependency = loader.GetByReference(name, d.GetPath(), "Dep", e, "probe", nullptr, true);
    }
    ~Probe() override { destroyed.push_back(name.str()); }

    // Goes down the whole chain, so that a group counts indirect dependencies too.
    void CollectDependencies(std::set<Resource*>& set) override
    {
        if (dependency)
        {
            set.insert(dependency);
            dependency->CollectDependencies(set);
        }
    }

    std::string value;
    QFString param;
    Probe* dependency = nullptr;
};

class ProbeLoader : public Loader<Probe>
{
public:
    // The program's loaders live to the end; a test's loader frees what it
    // still holds (the one fallback object may be held under several names).
    ~ProbeLoader()
    {
        std::set<Probe*> held;
        for (auto& entry : GetResources())
            held.insert(entry.second);
        for (Probe* p : held)
            delete p;
    }

    Probe* CreateResource(const ResourceCP& d) override
    {
        // Lets a test reach the loader's handling of a creation that gives no object and throws
        // nothing.
        if (d.GetParam() == "null")
            return nullptr;
        return new Probe(d, *this);
    }
    Probe* GetGuarantee() override { return LoadGuarantee("probe_guarantee"); }
};

class Resources : public ::testing::Test
{
protected:
    // The files must exist and the current folder be set before "res" is scanned, as that path is
    // relative. The registry is cleared before the loader is registered because the first
    // registration of a key wins, and one left from elsewhere would keep this loader out.
    void SetUp() override
    {
        destroyed.clear();
        dir.Write("res/probe_guarantee.probe", "<Probe value=\"fallback\"/>");
        dir.Write("res/Image/Foo/bar.probe", "<Probe value=\"bar\" Dep_name=\"./_shadow\"/>");
        dir.Write("res/Image/Foo/bar_shadow.probe", "<Probe value=\"shadow\"/>");
        dir.Write("res/Image/Foo/filed.probe", "<Probe value=\"filed\" Dep_file_name=\"./shadow\"/>");
        dir.Write("res/Image/Foo/shadow.probe", "<Probe value=\"plain shadow\"/>");
        dir.Write("res/tex.probe", "<Probe value=\"texture\"/>");
        dir.Write("res/img1.probe", "<Probe value=\"one\" Dep_name=\"tex\"/>");
        dir.Write("res/img2.probe", "<Probe value=\"two\" Dep_name=\"tex\"/>");
        dir.Write("res/inline.probe",
                  "<Probe value=\"holder\"><Dep value=\"inline\"/></Probe>");
        dir.Write("res/broken.probe", "<Probe fail=\"1\"/>");
        dir.Write("res/other.probe", "<Probe value=\"other\"/>");
        dir.Write("res/registry.xml",
                  "<Resources><Resource name=\"alias\" file_name=\"other\" param=\"p1\" loader=\"probe\"/>"
                  "</Resources>");
        here = std::make_unique<ScopedCurrentDir>(dir.Path());
        FileLoader::GI().ScanFolder("res");
        ResourceRegistry::GI().Clear();
        ResourceRegistry::GI().SetUseGuarantee(true);
        ResourceRegistry::GI().RegisterLoader("probe", &loader);
        ResourceGroupManager::GI().SetAutoCreate(true);
    }

    // Groups let go first, while the loader and its objects still exist; the registry is then
    // cleared because it points at the fixture's loader, which is destroyed next. Asking for a
    // group that a test did not use just makes an empty one.
    void TearDown() override
    {
        for (const char* g : {"A", "B", "Guarante", "List", "Never"})
            ResourceGroupManager::GI().GetGroup(g)->UnloadAll();
        ResourceRegistry::GI().Clear();
    }

    int Count(Resource* r) { return ResourceGroupManager::GI().GetUseCount(r); }
    ResourceGroup* Group(const char* name) { return ResourceGroupManager::GI().GetGroup(name); }

    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> here;
    LogCapture log;
    ProbeLoader loader;
};

}  // namespace

TEST_F(Resources, SameNameSameObjectOtherCaseAnother)
{
    Probe* a = loader.Get("other");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, "other");
    EXPECT_EQ(a->GetType(), "probe");
    EXPECT_EQ(loader.Get("other"), a);
    // The loader's own names keep their case, so this is a second object, built from the same
    // file.
    Probe* b = loader.Get("OTHER");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->value, "other");  // file keys ignore case
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Resources, RegisteredDescriptionWins)
{
    ResourceRegistry::GI().ReadDescriptionFile("registry");
    Probe* p = loader.Get("alias");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, "other");
    EXPECT_EQ(p->param, "p1");
    EXPECT_EQ(p->GetType(), "probe");
    ASSERT_NE(ResourceRegistry::GI().FindDescription("ALIAS"), nullptr);
}

TEST_F(Resources, FallbackTakesTheRequestedName)
{
    Probe* p = loader.Get("missing\\thing");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, "fallback");
    EXPECT_EQ(p->GetName(), "missing\\thing");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Load->missing\\thing->FileLoader::GetExtension-> cant find file missing\\thing"});
    // The failed name is now held by the loader, so asking again finds the fallback without
    // another try at loading and logs nothing new.
    EXPECT_EQ(loader.Get("missing\\thing"), p);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(loader.Find("probe_guarantee"), p);
    EXPECT_TRUE(Group("Guarante")->Has("probe_guarantee"));

    // One fallback object stands in for every failed name.
    EXPECT_EQ(loader.Get("broken"), p);
    EXPECT_EQ(log.Errors().back(), "Load->broken->probe failed");

    // Unloading it leaves no name behind that still points at it.
    Group("Guarante")->UnloadAll();
    EXPECT_EQ(loader.Find("probe_guarantee"), nullptr);
    EXPECT_EQ(loader.Find("missing\\thing"), nullptr);
    EXPECT_EQ(loader.Find("broken"), nullptr);
}

TEST_F(Resources, WithoutGuaranteeErrorsPropagate)
{
    ResourceRegistry::GI().SetUseGuarantee(false);
    try
    {
        loader.Get("missing");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Load->missing->FileLoader::GetExtension-> cant find file missing");
    }
    ResourceCP nothingMade("other");
    // This param makes CreateResource return null, which the loader must turn into an error and
    // not hand out.
    nothingMade.SetParam("null");
    try
    {
        loader.GetOrLoad(nothingMade);
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Load->other->Resource not created item == NULL");
    }
}

TEST_F(Resources, FailingFallbackIsReported)
{
    // Overwriting the file is enough, with no new scan, since its contents are read when the
    // resource is loaded. The error caught below is the fallback's own, not the one that led to
    // it.
    dir.Write("res/probe_guarantee.probe", "<Probe fail=\"1\"/>");
    try
    {
        loader.Get("broken");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "Guarantee Load->probe failed");
    }
    // The loader is usable again afterwards.
    EXPECT_EQ(loader.Get("other")->value, "other");
}

TEST_F(Resources, DotRelativeReferences)
{
    Probe* bar = loader.Get("Image\\Foo\\bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->dependency, nullptr);
    // In a name, "./" stands for the asking resource's full name: "Image\Foo\bar" and "./_shadow"
    // give "Image\Foo\bar_shadow".
    EXPECT_EQ(bar->dependency->GetName(), "Image\\Foo\\bar_shadow");
    EXPECT_EQ(bar->dependency->value, "shadow");

    Probe* filed = loader.Get("Image\\Foo\\filed");
    ASSERT_NE(filed->dependency, nullptr);
    // In a file name, "./" stands for the folder alone, so "./shadow" is read from
    // Image\Foo\shadow. A reference by file gives no resource name, hence "NoName".
    EXPECT_EQ(filed->dependency->GetName(), "NoName");
    EXPECT_EQ(filed->dependency->value, "plain shadow");
    // The test owns this object. The holder keeps the old pointer, but its destructor does not
    // follow it.
    delete filed->dependency;  // never kept by the loader, never counted
}

TEST_F(Resources, ReferencesNamingNothing)
{
    TiXmlElement empty("Probe");
    Probe fallback(ResourceCP("other"), loader);
    // With no reference in the element the given fallback wins; without one, the last argument
    // chooses between null and a throw.
    EXPECT_EQ(loader.GetByReference("n", "", "Dep", &empty, "probe", &fallback, true), &fallback);
    EXPECT_EQ(loader.GetByReference("n", "", "Dep", &empty, "probe", nullptr, true), nullptr);
    try
    {
        loader.GetByReference("n", "", "Dep", &empty, "probe", nullptr, false);
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "cannot find resourse in node");
    }
}

TEST_F(Resources, InlineResourcesAreNotKeptAndDieWithTheirUser)
{
    Probe* holder1 = loader.LoadToGroup(ResourceCP("inline"), "A");
    ASSERT_NE(holder1->dependency, nullptr);
    Probe* dep1 = holder1->dependency;
    EXPECT_EQ(dep1->GetName(), "NoName");
    EXPECT_EQ(dep1->value, "inline");
    EXPECT_EQ(loader.Find("NoName"), nullptr);
    EXPECT_EQ(Count(dep1), 1);

    Group("A")->UnloadAll();
    // The holder dies before its dependency, which goes because its count of 1 came from the
    // holder alone.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"inline", "NoName"}));
}

TEST_F(Resources, RegistryKeysAreCaseInsensitiveFirstWins)
{
    ProbeLoader other;
    // The second loader is a local that dies with this test, so the registry must not take it in
    // place of the fixture's.
    ResourceRegistry::GI().RegisterLoader("PROBE", &other);
    EXPECT_EQ(ResourceRegistry::GI().FindLoader("Probe"), &loader);
    try
    {
        ResourceRegistry::GI().FindLoader("zzz");
        FAIL();
    }
    catch (const QFString& e)
    {
        EXPECT_EQ(e, "cannot find loader resourse_type = zzz");
    }
}

TEST_F(Resources, SharedDependencyCounts)
{
    Probe* img1 = loader.LoadToGroup("img1", "A");
    Probe* img1Again = loader.LoadToGroup("img1", "B");
    ASSERT_EQ(img1, img1Again);
    Probe* tex = img1->dependency;
    ASSERT_NE(tex, nullptr);
    // Each group that holds img1 adds one use to it and one to its texture, so two groups give 2
    // and 2.
    EXPECT_EQ(Count(img1), 2);
    EXPECT_EQ(Count(tex), 2);

    Group("A")->UnloadAll();
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(Count(img1), 1);
    EXPECT_EQ(Count(tex), 1);

    Group("B")->UnloadAll();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"img1", "tex"}));
    EXPECT_FALSE(loader.Exists("img1"));
    EXPECT_FALSE(loader.Exists("tex"));
}

TEST_F(Resources, TwoImagesOneTexture)
{
    Probe* img1 = loader.LoadToGroup("img1", "A");
    Probe* img2 = loader.LoadToGroup("img2", "B");
    ASSERT_EQ(img1->dependency, img2->dependency);
    EXPECT_EQ(Count(img1->dependency), 2);

    // Group keys ignore case, unlike the loader's names. The texture had one use through each
    // image, so it drops from 2 to 1 and lives on.
    Group("A")->Unload("IMG1");
    EXPECT_EQ(destroyed, std::vector<std::string>{"img1"});
    EXPECT_EQ(Count(img2->dependency), 1);

    // Adding a name the group holds changes no count.
    Group("B")->AddResource(img2);
    EXPECT_EQ(Count(img2), 1);
    EXPECT_TRUE(loader.IsInGroup(img2, "b"));
    EXPECT_EQ(loader.FindInGroup("img2", "B"), img2);
    EXPECT_EQ(loader.FindInGroup("img2", "A"), nullptr);
}

TEST_F(Resources, UnknownGroupsAreMadeSilently)
{
    EXPECT_FALSE(loader.IsInGroup("anything", "Never"));
    // Merely naming a group makes it, and unloading something it does not hold is no error.
    loader.UnloadFromGroup("anything", "Never");
    EXPECT_NE(Group("Never"), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    ResourceGroupManager::GI().Release(nullptr);
}

TEST_F(Resources, ListsLoadIntoGroups)
{
    // Five entries come out: other, odd, alias, withext and withloader. The leading element and
    // the one without a name are left out, while "Anything" is taken although it is not called
    // Resource.
    dir.Write("res/list.xml",
              "<Resources><Skipped name=\"before\"/>"
              "<Resource name=\"other\"/>"
              "<Resource file_name=\"nameless\"/>"
              "<Resource name=\"odd\" file_name=\"other\" loader=\"nosuch\"/>"
              "<Anything name=\"alias\"/>"
              "<Resource name=\"withext\" file_name=\"tex.probe\"/>"
              "<Resource name=\"withloader\" file_name=\"tex.probe\" loader=\"probe\"/>"
              "</Resources>");
    FileLoader::GI().ScanFolder("res");
    ResourceRegistry::GI().ReadDescriptionFile("registry");
    std::vector<ResourceCP> list;
    Group("List")->ReadResourceList("list", list);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2].GetParam(), "p1");  // the registry's description of "alias"

    int counter = 0;
    Group("List")->LoadAll(list, &counter);
    // The counter moves for failures too: three entries load and two are logged. Without a loader
    // given, the type comes from the file's extension, and "tex.probe" is not found there because
    // file keys leave the extension off; naming the loader avoids that lookup.
    EXPECT_EQ(counter, 5);
    EXPECT_TRUE(Group("List")->Has("other"));
    EXPECT_TRUE(Group("List")->Has("alias"));
    EXPECT_FALSE(Group("List")->Has("odd"));
    EXPECT_FALSE(Group("List")->Has("withext"));
    EXPECT_TRUE(Group("List")->Has("withloader"));
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "ResourceGroup(List)::Load_->odd->cannot find loader resourse_type = nosuch",
                  "ResourceGroup(List)::Load_->withext->FileLoader::GetExtension-> cant find file tex.probe"}));
}

TEST_F(Resources, LoadRangeChecks)
{
    std::vector<ResourceCP> list{ResourceCP("other"), ResourceCP("tex")};
    int counter = 0;
    std::vector<ResourceCP> none;
    Group("List")->LoadAll(none, &counter);
    EXPECT_EQ(counter, 0);

    // For a list of two these are, in turn, a reversed range, a start below zero, an end past the
    // list, an empty range starting past the list, and an end below zero.
    const std::pair<int, int> bad[] = {{2, 1}, {-1, 1}, {0, 3}, {3, 3}, {0, -1}};
    for (auto range : bad)
    {
        try
        {
            Group("List")->LoadR(list, range.first, range.second, &counter);
            ADD_FAILURE() << range.first << ".." << range.second;
        }
        catch (const QFString& e)
        {
            EXPECT_EQ(e, "ResourceGroup::LoadR->illegal range");
        }
    }
    // The end is exclusive, so 1 to 2 loads only "tex". The counter reaching just 1 also shows
    // that the refused ranges never moved it.
    Group("List")->LoadR(list, 1, 2, &counter);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(Group("List")->Has("tex"));
    EXPECT_FALSE(Group("List")->Has("other"));
}

TEST_F(Resources, DescriptionCopiesReadTheirOwnDocument)
{
    ResourceCP original("other");
    ASSERT_NE(original.GetElement("Probe"), nullptr);
    ResourceCP copy(original);
    // Assigning over the original replaces the document it had read, so the copy's elements must
    // come from a document of its own.
    original = ResourceCP("tex");
    ASSERT_NE(copy.GetElement("Probe"), nullptr);
    EXPECT_STREQ(copy.GetElement("Probe")->Attribute("value"), "other");
    EXPECT_EQ(copy.GetPath(), "");
}

TEST_F(Resources, TypeOnlySetWhileUnknown)
{
    struct Made : Resource
    {
    } made;
    EXPECT_EQ(made.GetType(), "Unknown");
    made.SetTypeIfUnknown("probe");
    // The first type set stays; this second call is ignored.
    made.SetTypeIfUnknown("other");
    EXPECT_EQ(made.GetType(), "probe");
}
