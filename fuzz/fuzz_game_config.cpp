// The "game_config" resource as the engine's start-up reads it: the texts of the platform,
// the text switches, the app-store settings, the fonts by id and the cursors with their
// offsets. The input is the resource's XML text; one font is known by name.
#include "FuzzSupport.h"
#include "framework/FrameworkUtils.h"
#include "graphics/font/FontResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"

void PrepareOwnFuzzSetUp()
{
    static cFontResource font("font_body", cResourceSource());
    font.Register();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* stream = new cMemoryStream();
    FillFuzzStream(*stream, data, size);
    cXmlResource config("game_config", cResourceSource(cCountedRef<cStream>(stream), "game_config.xml", "", false));
    config.Register();
    cFrameworkUtils::InitEngine("pc");
    config.Unregister();
    return 0;
}
