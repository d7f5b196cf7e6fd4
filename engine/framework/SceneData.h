// A compiled scene description in memory: the eight areas as stored, and the rules that
// make them safe to use (Check).
#pragma once

#include "framework/SceneFormat.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cObjectFactory;

// Deeper trees are refused: loading walks a description recursively.
constexpr uint32_t kSceneMaxDepth = 256;

// Growing a table leaves plain records uninitialised: the reader overwrites them at once.
template <class T>
struct cSceneTableAllocator : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = cSceneTableAllocator<U>;
    };
    cSceneTableAllocator() = default;
    template <class U>
    cSceneTableAllocator(const cSceneTableAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* place)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// In cSceneData::typeIds: the string names no record's type.
constexpr int32_t kSceneNoType = -2;

template <class T>
using cSceneTable = std::vector<T, cSceneTableAllocator<T>>;

struct cSceneData
{
    cSceneTable<char> strings; // each string followed by a zero byte
    cSceneTable<uint32_t> stringOffsets;
    cSceneTable<SceneObjectRecord> objects;
    cSceneTable<cMatrix4> matrices;
    cSceneTable<cColor> colors;
    cSceneTable<SceneAnimationPair> animations;
    cSceneTable<ScenePropertyPair> properties;
    cSceneTable<SceneMotionRecord> motions;

    // Made by Index from the areas above and never stored: each string's length, and the
    // name registry's id of each string that names a property (-1 for the others).
    std::vector<uint32_t> lengths;
    std::vector<int32_t> nameIds;
    uint32_t nameIdGeneration = 0;
    // The factory's type index of each string that names a record's type (kSceneNoType for
    // the others), found once when indexed rather than by name for every object made.
    std::vector<int32_t> typeIds;
    const cObjectFactory* typeFactory = nullptr;
    uint32_t typeIdGeneration = 0;

    // The empty string for kSceneNoString and every index outside the table. Only for data
    // that passed Check.
    std::string_view String(int32_t index) const;
    // The registry id of the string, as cNameRegistry::GetId gives it.
    int32_t NameId(int32_t index) const;
    // The factory's type index for the string, as cObjectFactory::FindType gives it.
    int32_t TypeIndex(int32_t index, const cObjectFactory& factory) const;
    // Fills the derived tables; only for data that passed Check. Objects made from the
    // data then look up neither string lengths nor property names, nor with a factory
    // their types.
    void Index(const cObjectFactory* factory);

    // The area's element count as the header stores it, and its bytes.
    uint32_t AreaCount(eSceneArea area) const;
    const void* AreaBytes(eSceneArea area) const;
    void* ResizeArea(eSceneArea area, uint32_t count);

    // Empty when every table, range, index and string offset is sound: at least the root
    // record; string offsets inside the string area, which ends in a zero byte; ranges
    // inside their tables; matrix and colour indices inside theirs; a known shader
    // requirement; children after their parent, each record in at most one child block,
    // and no deeper than kSceneMaxDepth. Otherwise what is wrong.
    std::string Check() const;
};
