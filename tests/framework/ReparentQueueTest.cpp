#include "SceneFixture.h"

#include <atomic>
#include <thread>

namespace {

using cReparentQueue = cSceneFixture;

// Callbacks write what they received here.
std::vector<cGameObject*> g_received;
void Receive(cGameObject* object)
{
    g_received.push_back(object);
}

// Counts updates; notes whether it was attached when first updated.
class cCounted : public cGameObject
{
public:
    using cGameObject::cGameObject;
    ~cCounted() override { ++destroyed; }
    void Update(float dt) override
    {
        ++updates;
        cGameObject::Update(dt);
    }
    void Note(cGameObject*) { ++notes; }
    int updates = 0;
    static inline int destroyed = 0;
    static inline int notes = 0;
};

} // namespace

TEST_F(cReparentQueue, QueuedObjectsAreAttachedBeforeTheUpdateAndHandedToTheCallback)
{
    g_received.clear();
    auto* window = new cCounted("window", nullptr);
    Manager()->QueueReparent(window, Manager()->GetDefaultCamera(), MakeDelegate(&Receive));
    EXPECT_EQ(window->GetParent(), nullptr);
    Manager()->Update(0.1f);
    EXPECT_EQ(window->GetParent(), Manager()->GetDefaultCamera());
    EXPECT_EQ(window->updates, 1);
    EXPECT_EQ(g_received, (std::vector<cGameObject*>{window}));

    // Two moves apply in order, the second wins; a move to none detaches and still calls back.
    cGameObject* first = Add("first");
    cGameObject* second = Add("second");
    Manager()->QueueReparent(window, first, {});
    Manager()->QueueReparent(window, second, {});
    Manager()->Update(0.1f);
    EXPECT_EQ(window->GetParent(), second);
    g_received.clear();
    Manager()->QueueReparent(window, nullptr, MakeDelegate(&Receive));
    Manager()->Update(0.1f);
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_EQ(g_received, (std::vector<cGameObject*>{window}));
    delete window;
}

TEST_F(cReparentQueue, DeletingAQueuedObjectOrParentDropsItsEntries)
{
    g_received.clear();
    auto* orphan = new cGameObject("orphan", nullptr);
    auto* parent = new cGameObject("parent", nullptr);
    auto* child = new cGameObject("child", nullptr);
    // A window queued only to show itself later.
    auto* waiting = new cCounted("waiting", nullptr);
    cCounted::notes = 0;
    Manager()->QueueReparent(orphan, Root(), MakeDelegate(&Receive));
    Manager()->QueueReparent(child, parent, MakeDelegate(&Receive));
    Manager()->QueueReparent(nullptr, nullptr, MakeDelegate(waiting, &cCounted::Note));
    delete orphan;
    delete parent;
    delete waiting;
    Manager()->Update(0.1f);
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(cCounted::notes, 0);
    EXPECT_EQ(child->GetParent(), nullptr);
    delete child;
}

// A callback that deletes an object whose entry is later in the same batch.
TEST_F(cReparentQueue, ObjectDeletedWhileItsBatchRunsIsNeverTouched)
{
    static cGameObject* victim;
    struct Callbacks
    {
        static void DeleteVictim(cGameObject*) { delete victim; }
    };
    g_received.clear();
    auto* killer = new cGameObject("killer", nullptr);
    victim = new cGameObject("victim", nullptr);
    auto* survivor = new cGameObject("survivor", nullptr);
    Manager()->QueueReparent(killer, Root(), MakeDelegate(&Callbacks::DeleteVictim));
    Manager()->QueueReparent(victim, Root(), MakeDelegate(&Receive));
    Manager()->QueueReparent(survivor, victim, MakeDelegate(&Receive));
    Manager()->Update(0.1f);
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(killer->GetParent(), Root());
    EXPECT_EQ(survivor->GetParent(), nullptr);
    delete survivor;
}

TEST_F(cReparentQueue, ObjectsNeverAttachedAreDeletedOnceAtExitWithoutCallbacks)
{
    g_received.clear();
    cCounted::destroyed = 0;
    auto* parent = new cCounted("parent", nullptr);
    new cCounted("inner", parent);
    auto* other = new cCounted("other", nullptr);
    // The last entry goes first: deleting "parent" takes "inner" with it, whose own
    // entry must then be forgotten rather than deleted a second time.
    Manager()->QueueReparent(parent->GetChildren()[0], other, MakeDelegate(&Receive));
    Manager()->QueueReparent(other, parent, MakeDelegate(&Receive));
    Manager()->QueueReparent(parent, Root(), MakeDelegate(&Receive));
    DestroyManager();
    EXPECT_EQ(cCounted::destroyed, 3);
    EXPECT_TRUE(g_received.empty());
}

// The loading thread builds detached objects and queues them while the main thread
// runs frames; every object ends up attached exactly once.
TEST_F(cReparentQueue, LoaderThreadQueuesWhileTheMainThreadUpdates)
{
    constexpr int kWindows = 200;
    cGameObject* screens = Add("screens");
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < kWindows; ++i) {
            auto* window = new cCounted("window" + std::to_string(i), nullptr);
            for (int j = 0; j < 3; ++j)
                new cGameObject("part", window);
            window->SetPropertyByName("sort", std::to_string(i));
            Manager()->QueueReparent(window, screens, {});
        }
        done = true;
    });
    while (!done || screens->GetChildren().size() < kWindows) {
        Manager()->ProcessInput();
        Manager()->Update(0.01f);
    }
    loader.join();
    ASSERT_EQ(screens->GetChildren().size(), size_t(kWindows));
    for (int i = 0; i < kWindows; ++i) {
        cGameObject* window = screens->GetChildren()[size_t(i)];
        EXPECT_EQ(window->GetName(), "window" + std::to_string(i));
        EXPECT_EQ(window->GetSortKey(), i);
    }
}
