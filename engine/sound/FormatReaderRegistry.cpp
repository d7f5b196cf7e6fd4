/*
 * Finds a reader for a stream by offering it to the factories in the order they were added; the
 * first to accept it wins.
 */
#include "sound/FormatReaderRegistry.h"

#include "io/Stream.h"

#include <algorithm>

void cFormatReaderRegistry::Add(FormatReaderFactory factory)
{
    // A factory added twice keeps its first place in the order.
    if (std::find(m_factories.begin(), m_factories.end(), factory) == m_factories.end())
        m_factories.push_back(factory);
}

cFormatReader* cFormatReaderRegistry::CreateReader(cStream* stream)
{
    for (FormatReaderFactory factory : m_factories) {
        const uint32_t position = stream->Position();
        if (cFormatReader* reader = factory(stream))
            return reader;
        stream->Seek(static_cast<int32_t>(position), STREAM_SEEK_BEGIN);
    }
    delete stream;
    return nullptr;
}
