#include "app/Shell.h"

#include "core/Logger.h"
#include "core/TextConversion.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include <algorithm>
#include <vector>

bool IsOpenableLink(const std::string& text)
{
    const std::string lower = ToLower(text);
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 32 || byte == 127;
    });
    return web && clean && lower.size() > 8;
}

bool ShellOpen(const std::string& link)
{
    std::string target = link;
    TrimString(target);
    if (!IsOpenableLink(target)) {
        LOG_MESSAGE("Not opening \"%s\": only web links are opened", target.c_str());
        return false;
    }
    if (!SpawnProcess({"xdg-open", target})) {
        LOG_MESSAGE("Could not open the link %s", target.c_str());
        return false;
    }
    return true;
}

bool StartProgram(const std::string& path)
{
    std::string program = path;
    std::replace(program.begin(), program.end(), '\\', '/');
    if (program.find('/') == std::string::npos)
        program = "./" + program; // never searched on PATH
    if (!IsExecutableFile(program)) {
        LOG_MESSAGE("Program %s is not present; skipped", program.c_str());
        return false;
    }
    return SpawnProcess({program});
}

void OpenBetaLink()
{
    std::vector<char> bytes;
    if (!ReadWholeFile("beta_url.txt", bytes))
        return;
    // The text ends at its first zero byte.
    const std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    ShellOpen(text);
}
