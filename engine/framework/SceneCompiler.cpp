#include "framework/SceneCompiler.h"

#include "core/StringHelpers.h"
#include "core/TextConversion.h"
#include "core/TextHash.h"
#include "framework/InternIndex.h"
#include "framework/MatrixText.h"
#include "framework/SceneData.h"
#include "xml/XmlNode.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool IsMotionElement(const XmlNode& element)
{
    return element.GetName() == "add_motion";
}

bool IsAnimationElement(const XmlNode& element)
{
    return element.GetName() == "animation";
}

bool IsObjectElement(const XmlNode& element)
{
    return !IsMotionElement(element) && !IsAnimationElement(element);
}

// The first attribute of the name, empty when there is none; a view of the document.
std::string_view AttributeText(const XmlNode& element, std::string_view name)
{
    const XmlNode* attribute = element.FindAttribute(name);
    return attribute ? attribute->GetValue() : std::string_view();
}

uint32_t ShaderRequirementOf(std::string_view text)
{
    if (text == "must_be")
        return SCENE_SHADER_MUST_BE;
    if (text == "must_not_be")
        return SCENE_SHADER_MUST_NOT_BE;
    return SCENE_SHADER_ANY;
}

// Alpha, red, green, blue; what the text leaves out stays 1.
cColor ColorOf(std::string_view text)
{
    float argb[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ScanFloats(text, argb, 4);
    return cColor(argb[1], argb[2], argb[3], argb[0]);
}

// Before its attributes: no model or motion set, the identity matrix (entry 0), opaque
// white (entry 0), visible, enabled, no shader requirement, empty ranges, and the
// description's own name (string 0).
SceneObjectRecord DefaultObjectRecord()
{
    SceneObjectRecord record{};
    record.type = record.model = record.motionSet = kSceneNoString;
    record.shaderRequirement = SCENE_SHADER_ANY;
    record.visible = record.enabled = 1;
    return record;
}

class cSceneCompileState
{
public:
    explicit cSceneCompileState(cSceneData& data) : m_data(data) {}

    void Compile(const XmlNode& resourceElement, const std::string& name)
    {
        SceneObjectRecord root = DefaultObjectRecord();
        root.name = InternString(name);
        root.type = InternString("object");
        root.matrix = InternMatrix(cMatrix4::Identity);
        root.color = InternColor(cColor(1.0f, 1.0f, 1.0f, 1.0f));
        m_data.objects.push_back(root);
        CompileTree(resourceElement, 0);
        m_data.strings.resize(m_strings.size());
        std::copy(m_strings.begin(), m_strings.end(), m_data.strings.begin());
    }

private:
    // An element's object records are filled before its own children are compiled, and a
    // record's child block is appended when the compiler enters it: depth first, as a
    // recursion would, but on an explicit stack so that any depth compiles.
    void CompileTree(const XmlNode& element, uint32_t record)
    {
        struct sPending
        {
            const XmlNode* next;
            uint32_t record;
            uint32_t childIndex;
        };
        std::vector<sPending> stack;
        stack.push_back({EnterElement(element, record), record, 0});
        while (!stack.empty()) {
            sPending& top = stack.back();
            while (top.next && !IsObjectElement(*top.next))
                top.next = top.next->GetNextSibling();
            if (!top.next) {
                stack.pop_back();
                continue;
            }
            const XmlNode& child = *top.next;
            top.next = child.GetNextSibling();
            const uint32_t childRecord = m_data.objects[top.record].children.first + top.childIndex++;
            FillRecord(child, childRecord);
            stack.push_back({EnterElement(child, childRecord), childRecord, 0});
        }
    }

    // Appends the element's motions and animation pairs and its block of child records;
    // returns its first child element.
    const XmlNode* EnterElement(const XmlNode& element, uint32_t record)
    {
        const uint32_t firstChild = uint32_t(m_data.objects.size());
        const uint32_t firstAnimation = uint32_t(m_data.animations.size());
        const uint32_t firstMotion = uint32_t(m_data.motions.size());
        uint32_t objectCount = 0;
        for (const XmlNode* child = element.GetFirstChild(); child; child = child->GetNextSibling()) {
            if (IsMotionElement(*child))
                AddMotion(*child);
            else if (IsAnimationElement(*child))
                AddAnimation(*child);
            else
                ++objectCount;
        }
        SceneObjectRecord& filled = m_data.objects[record];
        filled.children = {firstChild, firstChild + objectCount};
        filled.animations = {firstAnimation, uint32_t(m_data.animations.size())};
        filled.motions = {firstMotion, uint32_t(m_data.motions.size())};
        m_data.objects.resize(m_data.objects.size() + objectCount);
        return element.GetFirstChild();
    }

    void FillRecord(const XmlNode& element, uint32_t index)
    {
        SceneObjectRecord record = DefaultObjectRecord();
        record.type = InternString(element.GetName().empty() ? std::string_view("object") : element.GetName());
        record.properties.first = uint32_t(m_data.properties.size());
        for (const XmlNode* attribute = element.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling())
            ApplyAttribute(attribute->GetName(), attribute->GetValue(), record);
        record.properties.end = uint32_t(m_data.properties.size());
        m_data.objects[index] = record;
    }

    void ApplyAttribute(std::string_view name, std::string_view value, SceneObjectRecord& record)
    {
        if (name == "name")
            record.name = InternString(value);
        else if (name == "shader_req")
            record.shaderRequirement = ShaderRequirementOf(value);
        else if (name == "local")
            record.matrix = MatrixOfText(value);
        else if (name == "model")
            record.model = InternString(value);
        else if (name == "motion")
            record.motionSet = InternString(ToLower(std::string(value)));
        else if (name == "enable")
            record.enabled = ParseBool(value) ? 1 : 0;
        else if (name == "visible")
            record.visible = ParseBool(value) ? 1 : 0;
        else if (name == "color")
            record.color = InternColor(ColorOf(value));
        else
            m_data.properties.push_back({InternString(name), InternString(value)});
    }

    void AddMotion(const XmlNode& element)
    {
        SceneMotionRecord motion{};
        motion.name = InternString(AttributeText(element, "name"));
        motion.first = StringToFloat(AttributeText(element, "first"));
        motion.last = StringToFloat(AttributeText(element, "last"));
        motion.length = StringToFloat(AttributeText(element, "length"));
        motion.loop = ParseBool(AttributeText(element, "loop")) ? 1 : 0;
        m_data.motions.push_back(motion);
    }

    void AddAnimation(const XmlNode& element)
    {
        SceneAnimationPair pair{InternString(AttributeText(element, "name")), 1.0f};
        if (const XmlNode* speed = element.FindAttribute("speed"))
            pair.speed = StringToFloat(speed->GetValue());
        m_data.animations.push_back(pair);
    }

    // The index of the text in the string table, appended when new; -1 for the empty text.
    int32_t InternString(std::string_view text)
    {
        if (text.empty())
            return kSceneNoString;
        const auto equal = [&](uint32_t index) { return StoredString(index) == text; };
        const auto add = [&] {
            m_data.stringOffsets.push_back(uint32_t(m_strings.size()));
            m_strings.insert(m_strings.end(), text.begin(), text.end());
            m_strings.push_back(0);
            return uint32_t(m_data.stringOffsets.size() - 1);
        };
        return int32_t(m_stringIndex.Intern(HashBytes(text.data(), text.size()), equal, add));
    }

    // Strings are appended one after the other: the next one's offset ends each but the last.
    std::string_view StoredString(uint32_t index) const
    {
        const uint32_t first = m_data.stringOffsets[index];
        const bool last = index + 1 == m_data.stringOffsets.size();
        const size_t end = last ? m_strings.size() : m_data.stringOffsets[index + 1];
        return std::string_view(m_strings.data() + first, end - first - 1);
    }

    // The matrix entry of a placement's text: a text met before in this description is not
    // read again (a scene repeats many of its placements).
    uint32_t MatrixOfText(std::string_view text)
    {
        uint32_t matrix = 0;
        const auto equal = [&](uint32_t index) {
            if (m_matrixTexts[index].text != text)
                return false;
            matrix = m_matrixTexts[index].matrix;
            return true;
        };
        const auto add = [&] {
            matrix = InternMatrix(ParseMatrix12(text));
            m_matrixTexts.push_back({text, matrix});
            return uint32_t(m_matrixTexts.size() - 1);
        };
        m_matrixTextIndex.Intern(HashBytes(text.data(), text.size()), equal, add);
        return matrix;
    }

    // Matrices are the same when their 64 bytes are.
    uint32_t InternMatrix(const cMatrix4& matrix)
    {
        const auto equal = [&](uint32_t index) {
            return std::memcmp(&m_data.matrices[index], &matrix, sizeof matrix) == 0;
        };
        const auto add = [&] {
            m_data.matrices.push_back(matrix);
            return uint32_t(m_data.matrices.size() - 1);
        };
        return m_matrices.Intern(HashBytes(&matrix, sizeof matrix), equal, add);
    }

    // Colours are the same when they pack to the same 32-bit value; the first one stays.
    uint32_t InternColor(const cColor& color)
    {
        const uint32_t packed = PackArgb(color);
        const auto equal = [&](uint32_t index) { return PackArgb(m_data.colors[index]) == packed; };
        const auto add = [&] {
            m_data.colors.push_back(color);
            return uint32_t(m_data.colors.size() - 1);
        };
        return m_colors.Intern(HashBytes(&packed, sizeof packed), equal, add);
    }

    cSceneData& m_data;
    // The string area while it grows: the table's own allocator would move it byte by byte
    // on every growth; it is copied into the data once at the end.
    std::vector<char> m_strings;
    cInternIndex m_stringIndex;
    cInternIndex m_matrices;
    cInternIndex m_colors;
    // Placement texts read so far (views of the description) with their matrix entries.
    struct sMatrixText
    {
        std::string_view text;
        uint32_t matrix;
    };
    std::vector<sMatrixText> m_matrixTexts;
    cInternIndex m_matrixTextIndex;
};

} // namespace

bool CompileSceneDescription(const XmlNode& resourceElement, const std::string& name, cSceneData& data,
                             std::string& problem)
{
    data = cSceneData();
    cSceneCompileState(data).Compile(resourceElement, name);
    problem = data.Check();
    return problem.empty();
}
