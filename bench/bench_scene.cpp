// Scene frames: a tree of 10,000 drawable objects, six levels deep, of which
// 1,000 move every frame; one frame is the scene manager's update (update walk and
// transform pass), the render collection and the sort. The yardstick keeps the same
// objects in flat pre-order arrays and does the same matrix products and the same
// stable sort.
#include "BenchTiming.h"

#include "core/Singleton.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/SceneManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kBranching = 5;
// The step between moving objects, 10000 / 1000 = 10: indices 0, 10, 20 and so on move, and both
// sides loop with this step so that they move the same ones.
constexpr int kMoverEvery = kObjects / 1000;
constexpr int kFramesPerRound = 20;
const int kRounds = BenchRounds(9);

// The object's place in pre-order, for the digest.
class cBenchObject : public cGameObject
{
public:
    cBenchObject(int index, cGameObject* parent) : cGameObject("o", parent), index(index) {}
    // All the objects share the name "o", so this number is what tells them apart when the sorted
    // order is digested.
    const int index;

private:
    cEmbeddedVisual<cVisual> m_visual{*this};
};

// 37 and 100 share no factor, so 100 consecutive indices get 100 different depths in a scattered
// order; index 3 gives 111 % 100 = 11.
float RestingZ(int index)
{
    return float(index * 37 % 100);
}

// Each frame shifts a mover by 13, wrapping at 100: index 20 stands at 20 in frame 0, 46 in frame
// 2 and 67 in frame 19. The depth therefore differs from the frame before, also when a new round
// goes from frame 19 back to 0.
float MovingZ(int index, int frame)
{
    return float((index + frame * 13) % 100);
}

cMatrix4 At(float z)
{
    cMatrix4 m = cMatrix4::Identity;
    // The translation sits in the fourth row; cFlatSide reads an object's depth back from this
    // same element of its world matrix.
    m.m[3][2] = z;
    return m;
}

// Parents of a breadth-first tree with kBranching children a node, in pre-order
// (parent index -1 for the top level).
std::vector<int> PreOrderParents()
{
    std::vector<std::vector<int>> children(kObjects + 1);
    for (int i = 0; i < kObjects; ++i) {
        // Nodes 0 to 4 hang from the extra last slot, which stands for the root. From node 5 on,
        // each run of five shares a parent: 5 to 9 give 0, 10 to 14 give 1, and 9999 gives 9994 /
        // 5 = 1998.
        const int parent = i < kBranching ? kObjects : (i - kBranching) / kBranching;
        children[size_t(parent)].push_back(i);
    }
    std::vector<int> parents;
    std::vector<int> order(kObjects);
    int next = 0;
    std::vector<std::pair<int, int>> stack; // (node, parent's pre-order index)
    // Pushed in reverse, so that the lowest node is popped first and siblings keep their order.
    for (auto it = children[kObjects].rbegin(); it != children[kObjects].rend(); ++it)
        stack.emplace_back(*it, -1);
    while (!stack.empty()) {
        const auto [node, parent] = stack.back();
        stack.pop_back();
        // A node gets its pre-order index when popped, before its children are pushed, because
        // they carry that index as their parent. A parent's index is therefore lower than its
        // children's; the constructor of cSceneSide and the single pass of cFlatSide both depend
        // on it.
        order[size_t(node)] = next++;
        parents.push_back(parent);
        for (auto it = children[size_t(node)].rbegin(); it != children[size_t(node)].rend(); ++it)
            stack.emplace_back(*it, order[size_t(node)]);
    }
    return parents;
}

int32_t SortKeyOf(int index)
{
    // Gives -3 to 3, so negative keys are sorted too: index 0 gives -3, index 10 gives 0 and index
    // 13 gives 3.
    return index % 7 - 3;
}

bool IsOpaque(int index)
{
    return index % 3 == 0;
}

// Every frame's order by sort key and depth; the objects themselves are checked on the
// last frame only, so that neither side pays for reaching them in every frame.
uint64_t Digest(uint64_t digest, int32_t sortKey, float z)
{
    // The depth enters as its bit pattern, so even the smallest difference between the sides'
    // floats feeds a different value into the digest.
    uint32_t zBits;
    std::memcpy(&zBits, &z, sizeof zBits);
    // Going through uint32_t keeps a negative key from being sign-extended to 64 bits: -3 enters
    // as 4294967293.
    digest = BenchDigest(digest, uint64_t(uint32_t(sortKey)));
    return BenchDigest(digest, zBits);
}

bool IsLastFrame(int frame)
{
    return frame == kFramesPerRound - 1;
}

class cSceneSide
{
public:
    explicit cSceneSide(const std::vector<int>& parents) : m_manager(new cSceneManager(sSceneSetup{false}))
    {
        cGameObject* top = m_manager->GetRoot();
        for (int i = 0; i < kObjects; ++i) {
            // A parent comes earlier in pre-order, so its object is already in m_objects; a
            // negative index stands for the manager's root.
            cGameObject* parent = parents[size_t(i)] < 0 ? top : m_objects[size_t(parents[size_t(i)])];
            auto* object = new cBenchObject(i, parent);
            object->SetSortKey(SortKeyOf(i));
            object->SetOpaque(IsOpaque(i));
            object->Transform().SetLocalMatrix(At(RestingZ(i)));
            m_objects.push_back(object);
        }
        m_list.reserve(kObjects);
    }
    ~cSceneSide() { DestroySingleton(m_manager); }

    BenchResult Frames()
    {
        // The digest starts afresh and a mover's place depends on the frame number alone, so a
        // round does not depend on how many went before it.
        uint64_t digest = kBenchDigestStart;
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            for (int i = 0; i < kObjects; i += kMoverEvery)
                m_objects[size_t(i)]->Transform().SetLocalMatrix(At(MovingZ(i, frame)));
            m_manager->Update(0.016f);
            m_list.clear();
            const cCamera* camera = nullptr;
            m_manager->GetRoot()->CollectRenderItems(m_list, camera);
            SortRenderList(m_list);
            for (const RenderItem& item : m_list)
                digest = Digest(digest, item.sortKey, item.worldZ);
            // The cast back to cBenchObject is unchecked: it needs each collected item to come
            // from an object made in the constructor.
            if (IsLastFrame(frame))
                for (const RenderItem& item : m_list)
                    digest = BenchDigest(digest, uint64_t(static_cast<cBenchObject*>(item.object)->index));
        }
        return digest;
    }

private:
    cSceneManager* m_manager;
    // Kept in pre-order, so a position here equals the object's index. This class does not delete
    // the objects one by one; its destructor destroys the manager.
    std::vector<cGameObject*> m_objects;
    cRenderList m_list;
};

class cFlatSide
{
public:
    // Everything starts dirty, so the first frame computes every world matrix; later frames
    // recompute only the movers and what hangs below them.
    explicit cFlatSide(const std::vector<int>& parents)
        : m_parents(parents), m_local(kObjects), m_world(kObjects), m_dirty(kObjects, true), m_forced(kObjects)
    {
        for (int i = 0; i < kObjects; ++i)
            m_local[size_t(i)] = At(RestingZ(i));
        m_items.reserve(kObjects);
    }

    BenchResult Frames()
    {
        uint64_t digest = kBenchDigestStart;
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            for (int i = 0; i < kObjects; i += kMoverEvery) {
                m_local[size_t(i)] = At(MovingZ(i, frame));
                m_dirty[size_t(i)] = true;
            }
            for (size_t i = 0; i < size_t(kObjects); ++i) {
                const int parent = m_parents[i];
                // An object is recomputed when its own matrix changed or its parent was recomputed
                // in this frame. The parent has the lower index, so its flag and world matrix are
                // already settled, and a change at the top reaches all its descendants in one
                // pass.
                m_forced[i] = m_dirty[i] || (parent >= 0 && m_forced[size_t(parent)]);
                if (m_forced[i]) {
                    if (parent >= 0)
                        m_local[i].MultiplyTo(m_world[i], m_world[size_t(parent)]);
                    else
                        m_world[i] = m_local[i];
                    // Without this, the object and everything below it would be recomputed in
                    // every later frame.
                    m_dirty[i] = false;
                }
            }
            m_items.clear();
            // Filled in pre-order, which the stable sort keeps for items that tie on sort key,
            // opacity and depth.
            for (int i = 0; i < kObjects; ++i)
                m_items.push_back({i, IsOpaque(i) ? RenderItem::kOpaqueBit : 0u, SortKeyOf(i),
                                   m_world[size_t(i)].m[3][2]});
            // Lower sort keys come first, then opaque objects before the others, then greater z
            // before smaller. Indices 0, 7 and 21 all have sort key -3; 0 and 21 are opaque, so 7
            // follows both whatever its depth.
            std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
                if (a.sortKey != b.sortKey)
                    return a.sortKey < b.sortKey;
                if (a.key != b.key)
                    return a.key > b.key;
                return a.z > b.z;
            });
            for (const Item& item : m_items)
                digest = Digest(digest, item.sortKey, item.z);
            if (IsLastFrame(frame))
                for (const Item& item : m_items)
                    digest = BenchDigest(digest, uint64_t(item.index));
        }
        return digest;
    }

private:
    struct Item
    {
        int index;
        uint32_t key;
        int32_t sortKey;
        float z;
    };

    std::vector<int> m_parents;
    std::vector<cMatrix4> m_local;
    std::vector<cMatrix4> m_world;
    std::vector<char> m_dirty;
    std::vector<char> m_forced;
    std::vector<Item> m_items;
};

} // namespace

int main()
{
    // Both sides are built from this one list, so an index means the same object in each and the
    // digests can be compared.
    const std::vector<int> parents = PreOrderParents();
    cSceneSide scene(parents);
    cFlatSide flat(parents);
    cBenchComparison comparison("scene_frame");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&] { return scene.Frames(); }, [&] { return flat.Frames(); });
    std::printf("%d frames of %d objects (%d moving), update + transforms + collection + sort\n", kFramesPerRound,
                kObjects, kObjects / kMoverEvery);
    return comparison.Report() ? 0 : 1;
}
