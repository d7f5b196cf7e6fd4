#include "profile/ProfileFile.h"

#include "config/SafeFileSave.h"
#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace {

// Beyond this many kept copies of one file something keeps damaging it: the next is refused.
constexpr int kMaxKeptCopies = 1000;

} // namespace

bool WriteWrappedPayload(cMemoryStream& payload, cStream& output)
{
    const uint32_t size = payload.Size();
    uint32_t written = StreamWriteValue32(output, size);
    written += StreamWriteValue32(output, Adler32(payload.Data(), size));
    written += output.Write(payload.Data(), size);
    return written == size + 8;
}

bool ReadWrappedPayload(cStream& input, cMemoryStream& output)
{
    if (input.Size() <= 7)
        return false;
    uint32_t length = 0;
    uint32_t checksum = 0;
    if (!StreamReadUInt32(input, length) || !StreamReadUInt32(input, checksum))
        return false;
    // Never more than the input still holds, whatever the length says.
    if (length > input.Remaining())
        return false;
    output.SetSize(0);
    output.Seek(0, STREAM_SEEK_BEGIN);
    // Exactly the payload: the length is known to fit in the input.
    output.SetCapacity(length);
    if (length > 0 && output.CopyFrom(input, length) != length)
        return false;
    if (Adler32(output.Data(), output.Size()) != checksum)
        return false;
    output.Seek(0, STREAM_SEEK_BEGIN);
    return true;
}

bool KeepCopyAside(const std::string& path, const std::string& suffix)
{
    std::vector<char> bytes;
    if (ReadWholeFile(path, bytes)) {
        const std::string first = path + "." + suffix;
        for (int number = 0; number < kMaxKeptCopies; ++number) {
            const std::string copy = number == 0 ? first : first + "." + std::to_string(number);
            if (EntryExists(copy)) {
                std::vector<char> kept;
                if (ReadWholeFile(copy, kept) && kept == bytes) {
                    LOG_WARNING("The file \"%s\" is already kept as \"%s\"", path.c_str(), copy.c_str());
                    return true;
                }
                continue;
            }
            if (!SaveFileSafely(copy, "temp_file", bytes.data(), bytes.size()))
                break;
            LOG_WARNING("The file \"%s\" is kept as \"%s\"", path.c_str(), copy.c_str());
            return true;
        }
    }
    LOG_WARNING("The file \"%s\" could not be kept aside", path.c_str());
    return false;
}

std::string ProfileFileName(const WideString& name, bool withExtension)
{
    std::string fileName;
    for (const char byte : WideToUtf8(name))
        fileName += std::to_string(static_cast<int>(static_cast<int8_t>(byte)));
    if (withExtension)
        fileName += ".profile";
    return fileName;
}

bool HasOwnProfileFileName(const WideString& name)
{
    const std::string bytes = WideToUtf8(name);
    return !bytes.empty() &&
           std::none_of(bytes.begin(), bytes.end(), [](char byte) { return byte >= 0 && byte < 32; });
}

namespace {

// The byte strings the text may be read as from the position on, each number the "%i"
// form of a signed byte that is no control character; stops once two are found.
void CollectDecodings(const std::string& text, size_t at, std::string& bytes, std::vector<std::string>& found)
{
    if (found.size() > 1)
        return;
    if (at == text.size()) {
        found.push_back(bytes);
        return;
    }
    const bool negative = text[at] == '-';
    const size_t digits = at + (negative ? 1 : 0);
    for (size_t length = 1; length <= 3 && digits + length <= text.size(); ++length) {
        const std::string number = text.substr(digits, length);
        if (number.find_first_not_of("0123456789") != std::string::npos)
            break;
        if (number.size() > 1 && number[0] == '0')
            break;
        const int value = (negative ? -1 : 1) * std::stoi(number);
        if (value < -128 || value > 127 || (value >= 0 && value < 32) || (negative && value == 0))
            continue;
        bytes.push_back(static_cast<char>(value));
        CollectDecodings(text, digits + length, bytes, found);
        bytes.pop_back();
    }
}

} // namespace

std::optional<WideString> NameFromProfileFileName(const std::string& baseName)
{
    std::vector<std::string> decodings;
    std::string bytes;
    CollectDecodings(baseName, 0, bytes, decodings);
    std::optional<WideString> name;
    for (const std::string& candidate : decodings) {
        const WideString wide = Utf8ToWide(candidate);
        // Only a name that gives back exactly this file name is a real decoding.
        if (wide.empty() || ProfileFileName(wide, false) != baseName)
            continue;
        if (name)
            return std::nullopt;
        name = wide;
    }
    return name;
}
