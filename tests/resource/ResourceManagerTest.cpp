/*
 * Exercises the life of resources from several sides: reference counts, handles and named pairs
 * that hold references, lookup by name, creation by type or extension, reading a source, and the
 * teardown of the manager. Many of the tests use cCountingResource and read its static load and
 * unload counters, which the ResourceCounts fixture zeroes first. References are dropped through
 * cResourceManager::Release, which unloads a resource at its last reference but leaves the object
 * to its owner, so the tests keep resources in a unique_ptr or on the stack and can still inspect
 * them at count 0.
 */
#include "ResourceTestSupport.h"
#include "core/Singleton.h"
#include "resource/DataResource.h"
#include "resource/NamedResource.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

class ResourceCounts : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counters are static and outlive a test, so the absolute numbers expected below hold
        // only after this reset.
        cCountingResource::s_loads = 0;
        cCountingResource::s_unloads = 0;
    }
};

std::unique_ptr<cCountingResource> MakeCounting(const std::string& name)
{
    // The new resource has no references, is not loaded and is not registered; a test that looks
    // it up by name must register it first.
    return std::make_unique<cCountingResource>(name, cResourceSource());
}

// Registered for the test's scope.
class cRegistration
{
public:
    // Keeps only a reference, so the resource must outlive this object, whose destructor still
    // calls into it.
    explicit cRegistration(cResource& resource) : m_resource(resource) { m_resource.Register(); }
    ~cRegistration() { m_resource.Unregister(); }

private:
    cResource& m_resource;
};

TEST_F(ResourceCounts, FirstReferenceLoadsAndLastReleaseUnloads)
{
    auto resource = MakeCounting("a");
    EXPECT_EQ(resource->AddRef(), 1);
    EXPECT_EQ(resource->AddRef(), 2);
    EXPECT_EQ(cCountingResource::s_loads, 1);
    EXPECT_EQ(cResourceManager::Release(resource.get()), 1);
    EXPECT_EQ(cResourceManager::Release(resource.get()), 0);
    EXPECT_EQ(cCountingResource::s_unloads, 1);
    // A release at count 0 is harmless: the count stays at 0 instead of going to -1, and Unload
    // does not run again.
    EXPECT_EQ(cResourceManager::Release(resource.get()), 0);
    EXPECT_EQ(cCountingResource::s_unloads, 1);
    // Null answers -1, which keeps it apart from the 0 of a resource without references.
    EXPECT_EQ(cResourceManager::Release(nullptr), -1);

    // Loaded again by a later first reference.
    EXPECT_EQ(resource->AddRef(), 1);
    EXPECT_EQ(cCountingResource::s_loads, 2);
    cResourceManager::Release(resource.get());
}

// Its unload takes a while, so that another thread's first reference can arrive meanwhile.
class cSlowUnloadResource : public cResource
{
public:
    using cResource::cResource;
    bool Load() override
    {
        // Both flags are atomic because the releasing thread writes them in Unload while the
        // test's thread reads or writes them.
        m_loaded = true;
        return true;
    }
    bool Unload() override
    {
        // Raised before the sleep, so that the waiting thread has about 100 ms in which to make
        // its AddRef while the unload is still running.
        m_unloading = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Cleared only after the sleep: a Load that slipped in during the pause would set the flag
        // to true, and this line would then overwrite it with false, which the test sees at its
        // end.
        m_loaded = false;
        return true;
    }
    const char* TypeName() const override { return "slow"; }

    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_unloading{false};
};

TEST(ResourceReferences, FirstReferenceDuringTheLastReleaseOnAnotherThreadEndsLoaded)
{
    cSlowUnloadResource resource("slow", cResourceSource());
    resource.AddRef();
    std::thread releaser([&resource] { cResourceManager::Release(&resource); });
    // Waits until the unload has begun. Without this, AddRef could run before the release, return
    // 2 and never meet the unload.
    while (!resource.m_unloading)
        std::this_thread::yield();
    // The new first reference must wait for the unload, not load beneath it.
    EXPECT_EQ(resource.AddRef(), 1);
    // The flag is final only once the releaser has finished; read earlier, it could still be true
    // from a load that the unload is about to undo.
    releaser.join();
    EXPECT_TRUE(resource.m_loaded);
    cResourceManager::Release(&resource);
}

TEST_F(ResourceCounts, HandleHoldsOneReferenceOfTheNamedResource)
{
    auto first = MakeCounting("first");
    auto second = MakeCounting("second");
    // Declared after the resources and before the handles, so on the way out the handles release
    // first, then the names are unregistered, and only then are the resources destroyed.
    cRegistration r1(*first), r2(*second);

    cResourceHandleOf<cCountingResource> handle;
    EXPECT_TRUE(handle.SetByName("first"));
    EXPECT_EQ(handle.Get(), first.get());
    EXPECT_EQ(first->RefCount(), 1);

    // The same name again neither unloads nor adds a reference.
    EXPECT_TRUE(handle.SetByName("first"));
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(cCountingResource::s_unloads, 0);
    EXPECT_EQ(cCountingResource::s_loads, 1);

    {
        // A copy takes a reference of its own, 1 to 2, and gives it back at the end of the block.
        cResourceHandleOf<cCountingResource> copy = handle;
        EXPECT_EQ(first->RefCount(), 2);
    }
    EXPECT_EQ(first->RefCount(), 1);

    // Moving to another name releases the old resource, 1 to 0, and references the new one, 0 to
    // 1.
    EXPECT_TRUE(handle.SetByName("second"));
    EXPECT_EQ(first->RefCount(), 0);
    EXPECT_EQ(second->RefCount(), 1);

    for (const char* missing : {"", "unknown"}) {
        SCOPED_TRACE(missing);
        // A failed set empties the handle, so each round first takes "second" again; otherwise the
        // count of 0 below would prove nothing in the second round.
        ASSERT_TRUE(handle.SetByName("second"));
        EXPECT_FALSE(handle.SetByName(missing));
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(second->RefCount(), 0);
    }

    // Release drops the held resource once: another holder's reference survives it,
    // the handle's destruction and a later set.
    cResourceHandleOf<cCountingResource> other;
    other.SetByName("second");
    {
        cResourceHandleOf<cCountingResource> released;
        released.SetByName("second");
        // One reference belongs to other and one to released. The first Release takes the count to
        // 1, and the second Release, the failed set and the destructor must leave it there.
        EXPECT_EQ(second->RefCount(), 2);
        released.Release();
        EXPECT_EQ(released.Get(), nullptr);
        released.Release();
        released.SetByName("unknown");
    }
    EXPECT_EQ(second->RefCount(), 1);
}

TEST_F(ResourceCounts, ReleaseNamedResourceDropsOneReferenceAndTheName)
{
    auto resource = MakeCounting("held");
    resource->AddRef();
    resource->AddRef();
    // The pair takes over one of the two references already counted and adds none, so releasing it
    // leaves 2 - 1 = 1. Its name is a label of its own and need not match the resource's name.
    NamedResource named("held as", resource.get());
    ReleaseNamedResource(named);
    EXPECT_EQ(resource->RefCount(), 1);
    EXPECT_EQ(named.first, "");
    EXPECT_EQ(named.second, nullptr);
    // An emptied pair, or one that never held a resource, releases nothing.
    ReleaseNamedResource(named);
    NamedResource nameOnly("name only", nullptr);
    ReleaseNamedResource(nameOnly);
    EXPECT_EQ(nameOnly.first, "");
    EXPECT_EQ(resource->RefCount(), 1);
    EXPECT_EQ(cCountingResource::s_unloads, 0);
    cResourceManager::Release(resource.get());
}

TEST(ResourceRegistry, LastRegisteredWinsAndUnregisterRemovesOnlyItsOwnEntry)
{
    // A local registry keeps the two resources named "menu" out of the one that counting resources
    // share.
    cResourceRegistry registry;
    auto older = MakeCounting("menu");
    auto newer = MakeCounting("menu");
    registry.Register(older.get());
    registry.Register(newer.get());
    EXPECT_EQ(registry.Find("menu"), newer.get());

    // The older resource no longer owns the entry, so its unregistering must not remove the newer
    // one of the same name.
    registry.Unregister(older.get());
    EXPECT_EQ(registry.Find("menu"), newer.get());
    registry.Unregister(newer.get());
    // The older resource does not come back once the newer one goes: the registry keeps one entry
    // per name, not a stack of them.
    EXPECT_EQ(registry.Find("menu"), nullptr);
    EXPECT_EQ(registry.FindAndReference(""), nullptr);
}

TEST(ResourceManager, CreatesByTypeNameWithDataAsFallback)
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterType("counting", &CreateResourceOf<cCountingResource>);
    manager->MapExtension("cnt", "counting");
    struct Case
    {
        const char* type;
        const char* expected;
    };
    // The first two types are known and give themselves; an empty or unknown type gives a data
    // resource rather than null.
    const Case cases[] = {{"xml", "xml"}, {"counting", "counting"}, {"", "data"}, {"no_such_type", "data"}};
    for (const Case& c : cases) {
        // The caller owns what CreateResource returns, and its count starts at 0, so it can be
        // deleted without a release.
        std::unique_ptr<cResource> resource(manager->CreateResource(c.type, "name", cResourceSource()));
        EXPECT_STREQ(resource->TypeName(), c.expected) << c.type;
        EXPECT_EQ(resource->RefCount(), 0);
        EXPECT_EQ(resource->Name(), "name");
    }
    EXPECT_EQ(manager->GetTypeForExtension("xml"), "xml");
    EXPECT_EQ(manager->GetTypeForExtension("txt"), "");
    std::unique_ptr<cResource> byExtension(manager->CreateResourceByExtension("cnt", "n", cResourceSource()));
    EXPECT_STREQ(byExtension->TypeName(), "counting");
    std::unique_ptr<cResource> unmapped(manager->CreateResourceByExtension("txt", "n", cResourceSource()));
    EXPECT_STREQ(unmapped->TypeName(), "data");
}

TEST(ResourceSource, ReadsFilesAndRefusesASourceWithoutData)
{
    cMemoryStream bytes;
    // Bytes left from before make the later size of 0 meaningful: ReadInto has to empty the
    // stream, not merely add nothing to it.
    bytes.Write("stale", 5);
    EXPECT_FALSE(cResourceSource().ReadInto(bytes));

    // A missing file reads as no bytes.
    const cResourceSource missing(cCountedRef<cStream>(), "/nonexistent\\file.bin", "", false);
    cResourceSource copy = missing;
    EXPECT_TRUE(copy.ReadInto(bytes));
    EXPECT_EQ(bytes.Size(), 0u);
    EXPECT_EQ(copy.GetSize(), 0u);
}

// Notes the order in which resources of this type are destroyed.
class cDestroyOrderResource : public cCountingResource
{
public:
    using cCountingResource::cCountingResource;
    // The base part is still whole while this body runs, so Name() can be read here. One-letter
    // names make the collected string show the order directly.
    ~cDestroyOrderResource() override { s_destroyed += Name(); }
    static inline std::string s_destroyed;
};

// The manager's destruction is final for the process: run it in a child, which reports on
// stderr what it saw.
void DestroyTheManagerAndReport()
{
    // Declared outside the block so that it survives it: the block's end removes the temporary
    // folder, which _Exit would not do because it runs no destructors.
    std::string report;
    {
        cTempFolder temp;
        for (const char* file : {"mid/m.order", "zeta/z.order", "alpha/a.order"})
            temp.WriteFile(file, "");
        cResourceManager* manager = cResourceManager::Instance();
        manager->RegisterType("order", &CreateResourceOf<cDestroyOrderResource>);
        manager->MapExtension("order", "order");
        {
            // The groups are added by bare folder name, so the temporary folder has to be current
            // while that happens.
            cCurrentFolderScope folder(temp.Path());
            // Added in the order m, z, a, which differs from the name order a, m, z, so the report
            // tells sorting from the order of adding.
            for (const char* group : {"mid", "zeta", "alpha"})
                manager->AddGroup(group);
        }
        cCountingResource outside("outside", cResourceSource());
        outside.AddRef();
        outside.Register();
        // Cleared so that the report holds only what the teardown itself destroys.
        cDestroyOrderResource::s_destroyed.clear();
        DestroyAllSingletons();

        // After the teardown a release answers -1 and leaves the count at 1, and Unregister leaves
        // the entry in place, hence "registered yes" in the expected text.
        const int released = cResourceManager::Release(&outside);
        outside.Unregister();
        report = "destroyed " + cDestroyOrderResource::s_destroyed + ", release " + std::to_string(released) +
                 ", count " + std::to_string(outside.RefCount()) + ", registered " +
                 (cCountingResource::TypeRegistry().Find("outside") == &outside ? "yes" : "no");
    }
    std::fprintf(stderr, "%s\n", report.c_str());
    // Ends the child at once with code 0, without static destructors or exit handlers running
    // after the teardown.
    std::_Exit(0);
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the child is started
// before other tests have made threads.
TEST(ResourceManagerDeathTest, TeardownDestroysGroupsInNameOrderThenIgnoresReleases)
{
    EXPECT_EXIT(DestroyTheManagerAndReport(), ::testing::ExitedWithCode(0),
                "destroyed amz, release -1, count 1, registered yes");
}

} // namespace
