// Every text in the content's scenes is drawn as wide as it is tall: a label is sized by its
// frame model and scaled evenly, never stretched to fit a panel, since a squeezed font is
// what a player reads worst. The scales of the text's ancestors count too.
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The linear part of a scene record's "local" in the screen plane: its x and y axes.
struct sPlaneAxes
{
    float xx = 1.0f, xy = 0.0f, yx = 0.0f, yy = 1.0f;

    // This record's axes put inside its parent's.
    sPlaneAxes Within(const sPlaneAxes& parent) const
    {
        return {xx * parent.xx + xy * parent.yx, xx * parent.xy + xy * parent.yy, yx * parent.xx + yy * parent.yx,
                yx * parent.xy + yy * parent.yy};
    }
};

bool ReadLocal(const XmlNode& node, sPlaneAxes& axes)
{
    const std::string local = GetXmlAttribute(&node, "local");
    if (local.empty())
        return false;
    float m[5] = {};
    std::istringstream in(local);
    in >> m[0] >> m[1] >> m[2] >> m[3] >> m[4];
    axes = {m[0], m[1], m[3], m[4]};
    return !in.fail();
}

struct sStretchedText
{
    std::string where;
    float across = 0.0f, up = 0.0f;
};

void CollectStretched(const XmlNode& node, const sPlaneAxes& parent, const std::string& path,
                      std::vector<sStretchedText>& found)
{
    sPlaneAxes axes;
    const sPlaneAxes world = ReadLocal(node, axes) ? axes.Within(parent) : parent;
    const std::string here = path + "/" + GetXmlAttribute(&node, "name", node.GetName());
    if (node.FindAttribute("font_id")) {
        const float across = std::hypot(world.xx, world.xy);
        const float up = std::hypot(world.yx, world.yy);
        // A few hundredths are rounding in hand-written scales, not a stretch anyone sees.
        if (std::fabs(across - up) > 0.05f * std::max(across, up))
            found.push_back({here, across, up});
    }
    for (const XmlNode* child = node.GetFirstChild(); child; child = child->GetNextSibling())
        CollectStretched(*child, world, here, found);
}

TEST(SceneTextScaleTest, NoTextInTheContentIsStretched)
{
    const std::filesystem::path folder = RESORT_SOURCE_DIR "/content/data/scenes";
    size_t scenes = 0;
    std::vector<sStretchedText> stretched;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".resource")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        XmlDocument document;
        ASSERT_TRUE(document.Parse(bytes.data(), bytes.size())) << entry.path() << ": " << document.GetParseError();
        CollectStretched(document.GetRoot(), sPlaneAxes{}, entry.path().filename().string(), stretched);
        ++scenes;
    }
    EXPECT_GT(scenes, 10u);
    for (const sStretchedText& text : stretched)
        ADD_FAILURE() << text.where << " is drawn " << text.across << " across and " << text.up << " up";
}

// The check itself: a label evenly scaled inside a squeezed panel is still squeezed, and one
// that takes back its panel's squeeze is not.
TEST(SceneTextScaleTest, AncestorsScalesCount)
{
    const char* const scene = R"(<resources><resource name="r">
        <geometry name="panel" local="1 0 0 0 0.5 0 0 0 1 0 0 0">
            <text name="squeezed" font_id="0" local="0.8 0 0 0 0.8 0 0 0 1 0 0 0"/>
            <text name="even" font_id="0" local="0.8 0 0 0 1.6 0 0 0 1 0 0 0"/>
        </geometry>
        <text name="turned" font_id="0" local="0 0.9 0 -0.9 0 0 0 0 1 0 0 0"/>
    </resource></resources>)";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(scene, std::strlen(scene)));
    std::vector<sStretchedText> stretched;
    CollectStretched(document.GetRoot(), sPlaneAxes{}, "", stretched);
    ASSERT_EQ(stretched.size(), 1u);
    EXPECT_NE(stretched[0].where.find("/squeezed"), std::string::npos);
    EXPECT_FLOAT_EQ(stretched[0].across, 0.8f);
    EXPECT_FLOAT_EQ(stretched[0].up, 0.4f);
}

} // namespace
