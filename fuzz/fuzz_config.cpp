// The settings file "<short name>.xml" as the configuration store reads it at start-up.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "config/Config.h"

namespace fuzz_config {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cConfig* config = cConfig::Instance();
    // The file may name any setting, the short name too: each load starts from the same folder.
    config->SetValue("short_name", "fz");
    if (config->GetConfigPath().empty())
        config->Load();
    if (WriteFuzzFile(config->GetConfigPath(), data, size))
        config->Load();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_config", &TestOneInput, nullptr);

}  // namespace fuzz_config
