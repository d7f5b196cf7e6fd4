/*
 * Delivers a resource's raw bytes from a shared stream or, without one, from the file at its path.
 * A stream takes precedence wherever both are set, and the method matters only for a stream.
 */
#include "resource/ResourceSource.h"

#include "archiver/Archiver.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"

#include <utility>

cResourceSource::cResourceSource(cCountedRef<cStream> stream, std::string path, std::string method, bool described,
                                 std::string origin)
    : m_stream(std::move(stream)), m_path(std::move(path)), m_method(std::move(method)), m_described(described),
      m_origin(std::move(origin))
{
}

bool cResourceSource::ReadInto(cMemoryStream& output)
{
    output.SetSize(0);
    output.Seek(0, STREAM_SEEK_BEGIN);
    bool ok = true;
    if (m_stream) {
        // A method means packed bytes. Without one the bytes are copied as they are, and a copy
        // shorter than the stream counts as a failure.
        if (!m_method.empty())
            ok = cArchiver::Instance()->Uncompress(*m_stream, output, m_method, m_origin);
        else
            ok = output.CopyFrom(*m_stream) == m_stream->Size();
        // Drops a partly filled result, so that a caller cannot mistake it for the whole entry.
        if (!ok)
            output.SetSize(0);
    } else {
        if (m_path.empty())
            return false;
        cFileStream file(m_path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        output.CopyFrom(file);
    }
    output.Seek(0, STREAM_SEEK_BEGIN);
    return ok;
}

cStream* cResourceSource::OpenStream()
{
    // The opened file is kept as the source's stream, so later calls return the same one.
    if (!m_stream && !m_path.empty())
        m_stream.Reset(new cFileStream(m_path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT));
    return m_stream.get();
}

uint32_t cResourceSource::GetSize()
{
    if (m_stream)
        return m_stream->Size();
    if (m_path.empty())
        return 0;
    cFileStream file(m_path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    return file.Size();
}
