#include "support/ConfigScope.h"

#include "config/Config.h"
#include "support/ScopePerTest.h"

namespace {

// Every setting the engine and the game read or write, and those the tests set for them.
// The store cannot list its keys: a new setting joins this list.
const char* const kKeys[] = {
    "application_name", "application_version", "short_name", "log", "log_directory", "engine_directory",
    "music_volume", "sound_volume", "hardware_cursor", "system_cursor",
    "video.x", "video.y", "video.width", "video.height", "video.bpp", "video.window", "video.vsync",
    "video.frame_cap", "app_link", "app_enabled", "app_visible",
};

} // namespace

// The store is made here if no test made it yet, as the game makes it before anything else:
// whether it exists never depends on which tests ran before.
cConfigScope::cConfigScope()
{
    const cConfig* config = cConfig::Instance();
    for (const char* key : kKeys)
        m_values.emplace_back(key, config->GetValue(key));
}

// A bound setting goes back through its binder, so that what it is bound to (the cursor
// manager's flags, the graphics' start mode) follows; only changed ones are written.
cConfigScope::~cConfigScope()
{
    cConfig* config = cConfig::Instance();
    for (const auto& [key, value] : m_values) {
        if (config->GetValue(key) != value)
            config->SetValue(key, value);
    }
}

void IsolateConfigOfEveryTest()
{
    WrapEveryTestIn<cConfigScope>();
}
