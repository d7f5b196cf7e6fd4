// The "sound" resource: Ogg Vorbis or RIFF WAVE PCM, decoded on demand by the format
// reader chosen at load. Sound entries are stored uncompressed in packs so that they
// stream straight from the pack.
#pragma once

#include "resource/Resource.h"

class cFormatReader;
class cResourceManager;

class cSoundResource : public cResource
{
public:
    using cResource::cResource;
    ~cSoundResource() override;
    static cResourceRegistry& TypeRegistry();

    // True when a reader accepted the data.
    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "sound"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    bool IsCompressible() const override { return false; }

    // None until loaded, and for data that no reader accepts.
    cFormatReader* Reader() const { return m_reader; }

private:
    cFormatReader* m_reader = nullptr;
};

// The type "sound" for the extensions "vag", "wav" and "ogg", and the Ogg and WAV
// readers, in that order. Called by the sound manager's constructor.
void RegisterSoundResourceType(cResourceManager* resources);
