// Where a resource's bytes come from: a pack entry's window, a file, or the description
// file that describes the resource. Copies share the stream.
#pragma once

#include "core/CountedRef.h"
#include "io/Stream.h"

#include <cstdint>
#include <string>

class cMemoryStream;

class cResourceSource
{
public:
    cResourceSource() = default;
    // The origin names where a packed entry comes from (its resource and pack) in error lines.
    cResourceSource(cCountedRef<cStream> stream, std::string path, std::string method, bool described,
                    std::string origin = std::string());

    // Replaces the content of the memory stream with the resource's raw bytes and rewinds it.
    // A packed entry is unpacked by its method; a missing file gives no bytes and true.
    // False for a source with neither stream nor path, and for an entry that cannot be read
    // or unpacked whole (the stream is then empty).
    bool ReadInto(cMemoryStream& output);
    // Opens the file at the path when there is no stream yet; null when there is neither.
    cStream* OpenStream();
    // The stream's size, or the size of the file at the path (0 when it cannot be opened).
    uint32_t GetSize();

    const cCountedRef<cStream>& Stream() const { return m_stream; }
    const std::string& Path() const { return m_path; }
    const std::string& Method() const { return m_method; }
    bool IsDescribed() const { return m_described; }

private:
    cCountedRef<cStream> m_stream;
    std::string m_path;
    std::string m_method;
    bool m_described = false;
    std::string m_origin;
};
