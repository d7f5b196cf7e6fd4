// Profile file names read back into profile names, as the manager does for the files it
// finds without a list: a name it gives must make exactly that file name again. The
// input is also taken as a name (UTF-8) the manager takes, whose file name must read back
// to it unless it has two readings or none.
#include "FuzzTarget.h"
#include "profile/ProfileFile.h"

#include "core/TextConversion.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_profile_name {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<WideString> name = NameFromProfileFileName(text)) {
        if (ProfileFileName(*name, false) != text)
            Fail("a name read from a file name does not give it back", text);
    }
    // A name the file name is read back as can only be this one, when the name survives
    // its own conversion to UTF-8 and is one the manager takes.
    const WideString name = Utf8ToWide(text);
    if (!HasOwnProfileFileName(name) || Utf8ToWide(WideToUtf8(name)) != name)
        return 0;
    const std::string fileName = ProfileFileName(name, false);
    const std::optional<WideString> read = NameFromProfileFileName(fileName);
    if (read && *read != name)
        Fail("a file name reads back as another name", fileName);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_profile_name", &TestOneInput, nullptr);

}  // namespace fuzz_profile_name
