// The ordered list of reader factories that choose a format for a sound's bytes.
#pragma once

#include "core/Singleton.h"

#include <vector>

class cFormatReader;
class cStream;

using FormatReaderFactory = cFormatReader* (*)(cStream* stream);

class cFormatReaderRegistry : public SingletoneBase, public cSingleton<cFormatReaderRegistry>
{
public:
    // Appends the factory unless it is listed already.
    void Add(FormatReaderFactory factory);
    // Tries the factories in order, seeking the stream back between tries. The reader
    // owns the stream; when every factory refuses, the stream is deleted and none is given.
    cFormatReader* CreateReader(cStream* stream);

private:
    std::vector<FormatReaderFactory> m_factories;
};
