#include "framework/SceneData.h"

#include "core/NameRegistry.h"
#include "framework/ObjectFactory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kNoParent = UINT32_MAX;

bool InTable(const SceneIndexRange& range, size_t tableSize)
{
    return range.first <= range.end && range.end <= tableSize;
}

// The table sizes a record's ranges and indices are checked against, taken once per check
// rather than divided out of the tables' bounds for every record.
struct sTableSizes
{
    size_t objects, animations, properties, motions, matrices, colors;
};

// What is wrong with the record, or null: every record of every load is checked, and a
// string made for each would cost more than the checks.
const char* CheckRecord(const SceneObjectRecord& record, uint32_t index, const sTableSizes& sizes)
{
    if (!InTable(record.children, sizes.objects) || (record.children.Size() > 0 && record.children.first <= index))
        return "bad child range";
    if (!InTable(record.animations, sizes.animations))
        return "bad animation range";
    if (!InTable(record.properties, sizes.properties))
        return "bad property range";
    if (!InTable(record.motions, sizes.motions))
        return "bad motion range";
    if (record.matrix >= sizes.matrices)
        return "bad matrix index";
    if (record.color >= sizes.colors)
        return "bad colour index";
    if (record.shaderRequirement > SCENE_SHADER_MUST_NOT_BE)
        return "bad shader requirement";
    return nullptr;
}

// Calls the function with the table of the area.
template <class Data, class Function>
auto WithArea(Data& data, eSceneArea area, Function&& function)
{
    switch (area) {
    case SCENE_AREA_STRINGS: return function(data.strings);
    case SCENE_AREA_STRING_OFFSETS: return function(data.stringOffsets);
    case SCENE_AREA_OBJECTS: return function(data.objects);
    case SCENE_AREA_MATRICES: return function(data.matrices);
    case SCENE_AREA_COLORS: return function(data.colors);
    case SCENE_AREA_ANIMATIONS: return function(data.animations);
    case SCENE_AREA_PROPERTIES: return function(data.properties);
    default: return function(data.motions);
    }
}

} // namespace

std::string_view cSceneData::String(int32_t index) const
{
    // Check has made sure that every offset lies inside the area and the area ends with a
    // zero byte. Indexed data has a length for every offset, so one test covers the index
    // (a negative one turns huge).
    const uint32_t at = uint32_t(index);
    if (at < lengths.size())
        return std::string_view(strings.data() + stringOffsets[at], lengths[at]);
    if (index < 0 || at >= stringOffsets.size())
        return {};
    return std::string_view(strings.data() + stringOffsets[at]);
}

int32_t cSceneData::NameId(int32_t index) const
{
    cNameRegistry* names = cNameRegistry::Instance();
    if (index >= 0 && uint32_t(index) < nameIds.size() && nameIds[uint32_t(index)] >= 0 &&
        nameIdGeneration == names->Generation())
        return nameIds[uint32_t(index)];
    return names->GetId(String(index));
}

int32_t cSceneData::TypeIndex(int32_t index, const cObjectFactory& factory) const
{
    if (&factory == typeFactory && typeIdGeneration == cObjectFactory::Generation() && index >= 0 &&
        uint32_t(index) < typeIds.size() && typeIds[uint32_t(index)] != kSceneNoType)
        return typeIds[uint32_t(index)];
    return factory.FindType(String(index));
}

void cSceneData::Index(const cObjectFactory* factory)
{
    lengths.resize(stringOffsets.size());
    for (size_t i = 0; i < lengths.size(); ++i)
        lengths[i] = uint32_t(std::strlen(strings.data() + stringOffsets[i]));
    cNameRegistry* names = cNameRegistry::Instance();
    nameIdGeneration = names->Generation();
    nameIds.assign(stringOffsets.size(), -1);
    for (const ScenePropertyPair& pair : properties)
        if (pair.name >= 0 && uint32_t(pair.name) < nameIds.size() && nameIds[uint32_t(pair.name)] < 0)
            nameIds[uint32_t(pair.name)] = names->GetId(String(pair.name));
    typeIds.clear();
    typeFactory = factory;
    if (!factory)
        return;
    typeIdGeneration = cObjectFactory::Generation();
    typeIds.assign(stringOffsets.size(), kSceneNoType);
    for (const SceneObjectRecord& record : objects)
        if (record.type >= 0 && uint32_t(record.type) < typeIds.size() && typeIds[uint32_t(record.type)] == kSceneNoType)
            typeIds[uint32_t(record.type)] = factory->FindType(String(record.type));
}

uint32_t cSceneData::AreaCount(eSceneArea area) const
{
    return WithArea(*this, area, [](const auto& table) { return uint32_t(table.size()); });
}

const void* cSceneData::AreaBytes(eSceneArea area) const
{
    return WithArea(*this, area, [](const auto& table) -> const void* { return table.data(); });
}

void* cSceneData::ResizeArea(eSceneArea area, uint32_t count)
{
    return WithArea(*this, area, [count](auto& table) -> void* {
        table.resize(count);
        return table.data();
    });
}

std::string cSceneData::Check() const
{
    if (objects.empty())
        return "no root record";
    if (!strings.empty() && strings.back() != 0)
        return "the string area does not end with a zero byte";
    // The largest offset decides: a loop without an exit per offset is vectorised.
    uint32_t lastOffset = 0;
    for (const uint32_t offset : stringOffsets)
        lastOffset = std::max(lastOffset, offset);
    if (!stringOffsets.empty() && lastOffset >= strings.size())
        return "a string offset lies outside the string area";
    // Children come after their parent, so one pass in record order knows every parent's
    // depth before it reaches the children. Records that are nobody's child count as depth 0.
    const sTableSizes sizes{objects.size(), animations.size(), properties.size(),
                            motions.size(), matrices.size(),   colors.size()};
    const uint32_t count = uint32_t(objects.size());
    std::vector<uint32_t> depth(count, kNoParent);
    for (uint32_t i = 0; i < count; ++i) {
        if (const char* problem = CheckRecord(objects[i], i, sizes))
            return std::string(problem) + " in record " + std::to_string(i);
        const uint32_t childDepth = (depth[i] == kNoParent ? 0 : depth[i]) + 1;
        const SceneIndexRange& children = objects[i].children;
        for (uint32_t child = children.first; child < children.end; ++child) {
            if (depth[child] != kNoParent)
                return "record " + std::to_string(child) + " is the child of two records";
            if (childDepth > kSceneMaxDepth)
                return "the tree is deeper than " + std::to_string(kSceneMaxDepth);
            depth[child] = childDepth;
        }
    }
    return {};
}
