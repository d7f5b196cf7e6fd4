// The splash logos the flow shows before its loading screen: the two studio logos
// always, then a package splash for each of its textures that exists.
#include "screens/GameFlow.h"

#include "graphics/texture/TextureResourceTypes.h"
#include "resource/ResourceSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GameFlowSplashTest, EachSplashTextureThatExistsAddsAPackageLogoAfterTheStudioLogos)
{
    const struct
    {
        std::vector<std::string> textures;
    } cases[] = {{{}}, {{"splash1"}}, {{"splash2"}}, {{"splash2", "splash1"}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.textures.size());
        std::vector<std::unique_ptr<cResourceTexture>> textures;
        for (const std::string& name : test.textures) {
            textures.push_back(std::make_unique<cResourceTexture>(name, cResourceSource()));
            textures.back()->Register();
        }
        const std::vector<LogoDescriptor> logos = cGameFlow::SplashLogos();
        std::vector<std::string> shown;
        for (const LogoDescriptor& logo : logos)
            shown.push_back(logo.scene + ":" + logo.texture);
        // The form shows the list from its end: the package splashes come first on screen.
        std::vector<std::string> expected = {"quillmoors_logo:", "tessaly_logo_splash:"};
        for (const char* splash : {"splash1", "splash2"})
            for (const std::string& name : test.textures)
                if (name == splash)
                    expected.push_back(std::string("default_logo:") + splash);
        EXPECT_EQ(shown, expected);
        for (auto& texture : textures)
            texture->Unregister();
    }
}

} // namespace
