// A compiled scene description in memory: the eight areas as stored, and the rules that
// make them safe to use (Check).
#pragma once

#include "framework/SceneFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Deeper trees are refused: loading walks a description recursively.
constexpr uint32_t kSceneMaxDepth = 256;

struct cSceneData
{
    std::vector<char> strings; // each string followed by a zero byte
    std::vector<uint32_t> stringOffsets;
    std::vector<SceneObjectRecord> objects;
    std::vector<cMatrix4> matrices;
    std::vector<cColor> colors;
    std::vector<SceneAnimationPair> animations;
    std::vector<ScenePropertyPair> properties;
    std::vector<SceneMotionRecord> motions;

    // The empty string for kSceneNoString and every index outside the table. Only for data
    // that passed Check.
    std::string_view String(int32_t index) const;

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
