// The pieces shared by every profile file ("*.profile", "profiles.data",
// "saveslots.data"): the checksummed wrapper and the file name made from a player's
// name.
#pragma once

#include "core/TextConversion.h"

#include <cstdint>
#include <optional>
#include <string>

class cStream;
class cMemoryStream;

// Room reserved for a payload before it is built.
constexpr uint32_t kProfilePayloadReserve = 1024 * 1024;

// The payload's length and Adler-32, then the payload. False when the output took fewer bytes.
bool WriteWrappedPayload(cMemoryStream& payload, cStream& output);
// Copies the wrapped payload into the memory stream, rewound on success. False when the
// input is 7 bytes or less, holds fewer bytes than the length says, or the checksum differs.
bool ReadWrappedPayload(cStream& input, cMemoryStream& output);
// Copies a file to "<path>.<suffix>" before anything replaces or removes it: a name
// already taken goes on to "<path>.<suffix>.1", ".2" and so on, since a kept copy is
// never written over. A copy of the same bytes already kept counts as kept. False when
// no copy could be made.
bool KeepCopyAside(const std::string& path, const std::string& suffix);

// Every byte of the name's UTF-8 form as a signed decimal number, without separators
// ("Bob" gives "6611198"), and ".profile" when asked.
std::string ProfileFileName(const WideString& name, bool withExtension);
// False for an empty name and one with a control character: such a file name can be
// another name's too ("A\v\a" and "Au" both give "65117").
bool HasOwnProfileFileName(const WideString& name);
// The name whose file name (without extension) this is, when exactly one readable name
// (UTF-8 without control characters) gives it.
std::optional<WideString> NameFromProfileFileName(const std::string& baseName);
