// A scene with the real graphics object (text layout needs its buffers) and a
// font of the text singleton: lower-case letters, "_" and two Hebrew letters, each
// 8 pixels wide with a pixel of bearing on each side (advance 10), lines 10 high.
#pragma once

#include "SceneFixture.h"
#include "ScriptedInput.h"
#include "graphics/FontTestSupport.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "support/ImageFixtures.h"

// Records, by name, the objects that fired the events it handles.
class cEventLog
{
public:
    void Record(cGameObject* object) { m_text += (m_text.empty() ? "" : ",") + (object ? object->GetName() : "-"); }
    cDelegateRef Handler() { return MakeDelegate(this, &cEventLog::Record); }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class cTextWidgetFixture : public cSceneFixture
{
protected:
    static constexpr int32_t kFontId = 71;
    static constexpr float kAdvance = 10.0f;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(VideoMode{0, 0, 1024, 768, 32, true}));
        // Made once and kept: the text singleton holds the font without a reference.
        static cResourceTexture* page = [] {
            auto* stream = new cMemoryStream(StreamOf(EncodePng(GradientImage(512, 32))));
            auto* texture = new cResourceTexture("text_widget_page", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
            texture->Register();
            return texture;
        }();
        static cFontResource* font = [] {
            std::string xml = "<resource space=\"5\"><texture name=\"text_widget_page\"/>";
            const char16_t characters[] = u"abcdefghijklmnopqrstuvwxyz_\u05D0\u05D1";
            for (size_t k = 0; characters[k]; ++k)
                xml += "<symbol char=\"" + std::to_string(int(characters[k])) + "\" rect=\"" + std::to_string(8 * k) +
                       " 0 " + std::to_string(8 * k + 8) + " 10\" left=\"1\" right=\"1\"/>";
            auto* made = FontFromXml(xml + "</resource>", "text_widget_font").release();
            made->Register();
            made->AddRef();
            return made;
        }();
        (void)page;
        cDirectXGraphicsText::Instance()->AddFont(kFontId, font->Name());
    }

    void TearDown() override
    {
        cScriptedInput::ReleaseAll();
        cSceneFixture::TearDown();
    }

    // Input pass, then update, as the game's frame runs them.
    void Frame(float dt)
    {
        cScriptedInput::Read();
        Manager()->ProcessInput();
        Manager()->Update(dt);
    }
};
