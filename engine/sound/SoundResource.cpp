/*
 * Turns a resource entry into a stream and lets the reader registry pick a decoder for it. The
 * resource owns that reader, and sound sources borrow it through Reader().
 */
#include "sound/SoundResource.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "io/StreamRange.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"
#include "sound/FormatReader.h"
#include "sound/FormatReaderRegistry.h"

cSoundResource::~cSoundResource()
{
    delete m_reader;
}

cResourceRegistry& cSoundResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

bool cSoundResource::Load()
{
    cStream* stream = nullptr;
    if (!Source().Method().empty()) {
        // A compressed entry cannot be streamed in place: it is inflated once.
        auto* bytes = new cMemoryStream();
        if (!Source().ReadInto(*bytes))
            LOG_ERROR("sound %s: the packed data could not be unpacked", Name().c_str());
        stream = bytes;
    } else if (cStream* source = Source().OpenStream()) {
        stream = new cStreamRange(source, 0, source->Size());
    }
    cFormatReader* reader = stream ? cFormatReaderRegistry::Instance()->CreateReader(stream) : nullptr;
    // The old reader goes even when the new load found none, so a failed reload leaves no stale
    // decoder. Sources copy the reader pointer when they are constructed, so none may still be
    // using the old one.
    if (reader != m_reader)
        delete m_reader;
    m_reader = reader;
    if (!m_reader)
        LOG_WARNING("sound %s: no reader accepts the data; it stays silent", Name().c_str());
    return m_reader != nullptr;
}

bool cSoundResource::Unload()
{
    delete m_reader;
    m_reader = nullptr;
    return true;
}

void RegisterSoundResourceType(cResourceManager* resources)
{
    resources->RegisterType("sound", &CreateResourceOf<cSoundResource>);
    resources->MapExtension("vag", "sound");
    resources->MapExtension("wav", "sound");
    resources->MapExtension("ogg", "sound");
    // CreateReader is given just the stream, so the content decides which reader is used, not the
    // extension mapped above.
    cFormatReaderRegistry* readers = cFormatReaderRegistry::Instance();
    readers->Add(&CreateOggReader);
    readers->Add(&CreateWavReader);
}
