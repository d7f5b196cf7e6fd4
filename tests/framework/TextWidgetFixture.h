// The widget fixture with the real graphics object (text layout needs its buffers)
// and a font of the text singleton: lower-case letters, "_" and two Hebrew letters,
// each 8 pixels wide with a pixel of bearing on each side (advance 10), lines 10 high.
#pragma once

#include "WidgetFixture.h"
#include "graphics/FontTestSupport.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "support/ImageFixtures.h"

class cTextWidgetFixture : public cWidgetFixture
{
protected:
    static constexpr int32_t kFontId = 71;
    static constexpr float kAdvance = 10.0f;
    static constexpr uint8_t kEnter = 0x1C;
    static constexpr uint8_t kEscape = 0x01;
    static constexpr uint8_t kBackspace = 0x0E;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(VideoMode{0, 0, 1024, 768, 32, true}));
        // Made once and kept: the text singleton holds the font without a reference.
        static cResourceTexture* page = [] {
            auto* stream = new cMemoryStream(StreamOf(EncodePng(GradientImage(512, 32))));
            auto* texture =
                new cResourceTexture("text_widget_page", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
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
        // The input manager outlives the test: no key stays down for the next one.
        for (int code = 1; code < 256; ++code)
            if (m_input->GetKeyboard().IsDown(code))
                Key(uint8_t(code), false);
        for (int read = 0; read < 2; ++read)
            m_input->Update(0.0f);
        cWidgetFixture::TearDown();
    }

    // A key going down with the characters it produces.
    void KeyWithText(uint8_t code, const std::string& text)
    {
        Key(code, true);
        sInputEvent typed;
        typed.type = eInputEventType::Text;
        typed.text = text;
        m_input->OnInputEvent(typed);
    }
    // A whole frame as the game runs it: input read, input pass, update.
    void Step(float dt)
    {
        Frame();
        Update(dt);
    }
};
