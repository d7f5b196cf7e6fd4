/*
 * Passes links to an opener and starts helper programs, checking each target before a process is
 * spawned. Link files are read into text, and that text takes the same path through ShellOpen as a
 * link given directly, so one check covers them all. The replaceable opener is shared by the whole
 * process and sees only links that passed the check.
 */
#include "app/Shell.h"

#include "core/Logger.h"
#include "core/TextConversion.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

tLinkOpener& LinkOpener()
{
    // Being local to the function, the opener is built on first use, so it can be set even while
    // other globals are still being initialized.
    static tLinkOpener opener;
    return opener;
}

} // namespace

tLinkOpener SetLinkOpener(tLinkOpener opener)
{
    return std::exchange(LinkOpener(), std::move(opener));
}

bool IsOpenableLink(const std::string& text)
{
    const std::string lower = ToLower(text);
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // The cast matters where char is signed: bytes of 128 and above would otherwise be negative
    // and count as control characters.
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 32 || byte == 127;
    });
    return web && clean && lower.size() > 8;
}

bool ShellOpen(const std::string& link)
{
    std::string target = link;
    // Trimmed before the check, which would refuse the line break that often ends a text file.
    TrimString(target);
    if (!IsOpenableLink(target)) {
        LOG_MESSAGE("Not opening \"%s\": only web links are opened", target.c_str());
        return false;
    }
    if (const tLinkOpener& opener = LinkOpener())
        return opener(target);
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

namespace {

// The file's text up to its first zero byte; false when it cannot be read.
bool ReadLinkText(const std::string& path, std::string& text)
{
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    text.assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    return true;
}

} // namespace

void OpenBetaLink()
{
    std::string text;
    if (ReadLinkText("beta_url.txt", text))
        ShellOpen(text);
}

void OpenLinkFile(const std::string& path)
{
    std::string text;
    if (!ReadLinkText(path, text))
        return;
    const std::string key = "url=";
    size_t line = 0;
    while (line < text.size()) {
        size_t end = text.find('\n', line);
        if (end == std::string::npos)
            end = text.size();
        std::string entry = text.substr(line, end - line);
        TrimString(entry);
        if (ToLower(entry.substr(0, key.size())) == key) {
            ShellOpen(entry.substr(key.size()));
            return;
        }
        line = end + 1;
    }
}
