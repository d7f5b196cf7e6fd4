// One object record of a compiled scene description together with the description it
// lives in, so that the record alone resolves its strings, matrix, colour and ranges.
// A view: valid while the description's data lives (callers hold a handle meanwhile).
#pragma once

#include "framework/SceneData.h"

#include <cstdint>
#include <span>
#include <string_view>

class cSceneRecord
{
public:
    // No record.
    cSceneRecord() = default;
    // The index must be inside the data's object table.
    cSceneRecord(const cSceneData* data, uint32_t index) : m_data(data), m_index(index) {}

    explicit operator bool() const { return m_data != nullptr; }
    const cSceneData& Data() const { return *m_data; }
    uint32_t Index() const { return m_index; }
    const SceneObjectRecord& Raw() const { return m_data->objects[m_index]; }

    std::string_view Name() const { return m_data->String(Raw().name); }
    std::string_view Type() const { return m_data->String(Raw().type); }
    // Empty for none.
    std::string_view Model() const { return m_data->String(Raw().model); }
    std::string_view MotionSet() const { return m_data->String(Raw().motionSet); }
    const cMatrix4& LocalMatrix() const { return m_data->matrices[Raw().matrix]; }
    const cColor& Color() const { return m_data->colors[Raw().color]; }
    bool IsVisible() const { return Raw().visible != 0; }
    bool IsEnabled() const { return Raw().enabled != 0; }
    uint32_t ShaderRequirement() const { return Raw().shaderRequirement; }

    uint32_t ChildCount() const { return Raw().children.Size(); }
    cSceneRecord Child(uint32_t i) const { return {m_data, Raw().children.first + i}; }
    std::span<const SceneAnimationPair> AnimationPairs() const { return Slice(m_data->animations, Raw().animations); }
    std::span<const ScenePropertyPair> PropertyPairs() const { return Slice(m_data->properties, Raw().properties); }
    std::span<const SceneMotionRecord> Motions() const { return Slice(m_data->motions, Raw().motions); }

    friend bool operator==(const cSceneRecord& x, const cSceneRecord& y)
    {
        return x.m_data == y.m_data && (!x.m_data || x.m_index == y.m_index);
    }

private:
    template <class T>
    static std::span<const T> Slice(const cSceneTable<T>& table, const SceneIndexRange& range)
    {
        return std::span<const T>(table.data() + range.first, range.Size());
    }

    const cSceneData* m_data = nullptr;
    uint32_t m_index = 0;
};
