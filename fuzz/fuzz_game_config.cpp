// The "game_config" resource as the engine's start-up reads it: the texts of the platform,
// the text switches, the app-store settings, the fonts by id and the cursors with their
// offsets. The input is the resource's XML text; one font is known by name.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "framework/FrameworkUtils.h"
#include "graphics/font/FontResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"

namespace fuzz_game_config {

static void SetUpTarget()
{
    static cFontResource font("font_body", cResourceSource());
    font.Register();
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    auto* stream = new cMemoryStream();
    FillFuzzStream(*stream, data, size);
    cXmlResource config("game_config", cResourceSource(cCountedRef<cStream>(stream), "game_config.xml", "", false));
    config.Register();
    cFrameworkUtils::InitEngine("pc");
    config.Unregister();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_game_config", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_game_config
