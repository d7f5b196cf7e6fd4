/*
 * Builds modifiers from key lists and writes emitter files in the order cEmitterData::Read
 * expects. The MakeModifier overloads differ only in key type and share MakeKeyed;
 * WriteEmitterFile goes through WriteEmitterDesc and WriteList down to each modifier's WriteKeys.
 * Tags, random offsets and the duration are not written, since cEmitterDesc::Finish derives them
 * on reading.
 */
#include "graphics/particles/EmitterWriter.h"

#include "graphics/particles/ParticleModifierFactory.h"
#include "graphics/particles/PropertyModifier.h"
#include "io/Stream.h"
#include "io/StreamHelpers.h"

namespace {

template <class Key>
std::unique_ptr<cParticleModifier> MakeKeyed(int32_t kind, int32_t propertyId, std::vector<Key> keys, bool alternative)
{
    std::unique_ptr<cParticleModifier> modifier =
        cParticleModifierFactory::Instance()->Create(kind, propertyId, alternative);
    // A null modifier also casts to null, so this one test covers both a pair the factory cannot
    // make and keys of another type, such as vector keys for a modifier with scalar keys.
    auto* keyed = dynamic_cast<cKeyedModifier<Key>*>(modifier.get());
    if (!keyed)
        return nullptr;
    keyed->keys = std::move(keys);
    return modifier;
}

bool WriteList(cStream& stream, const ModifierList& list)
{
    bool ok = StreamWriteValue32(stream, uint32_t(list.size())) == 4;
    for (const auto& modifier : list) {
        const uint8_t alternative = modifier->alternative ? 1 : 0;
        // The && chain fixes the field order that cEmitterDesc::ReadList relies on, and stops
        // writing modifiers after the first failure.
        ok = ok && StreamWriteValue32(stream, uint32_t(modifier->propertyId)) == 4 &&
             StreamWriteValue32(stream, uint32_t(modifier->kind)) == 4 && stream.Write(&alternative, 1) == 1 &&
             modifier->WriteKeys(stream);
    }
    return ok;
}

}  // namespace

std::unique_ptr<cParticleModifier> MakeModifier(int32_t kind, int32_t propertyId, std::vector<ScalarKey> keys,
                                                bool alternative)
{
    return MakeKeyed(kind, propertyId, std::move(keys), alternative);
}

std::unique_ptr<cParticleModifier> MakeModifier(int32_t kind, int32_t propertyId, std::vector<VectorKey> keys,
                                                bool alternative)
{
    return MakeKeyed(kind, propertyId, std::move(keys), alternative);
}

std::unique_ptr<cParticleModifier> MakeModifier(int32_t kind, int32_t propertyId, std::vector<ColourKey> keys,
                                                bool alternative)
{
    return MakeKeyed(kind, propertyId, std::move(keys), alternative);
}

bool WriteEmitterDesc(cStream& stream, const cEmitterDesc& desc)
{
    return WriteList(stream, desc.emitterModifiers) && WriteList(stream, desc.particleModifiers);
}

bool WriteEmitterFile(cStream& stream, const sEmitterFile& file)
{
    bool ok = StreamWriteValue32(stream, uint32_t(file.descriptions.size())) == 4;
    for (const auto& desc : file.descriptions)
        ok = ok && WriteEmitterDesc(stream, *desc);
    StreamWriteString(stream, file.textureName);
    StreamWriteString(stream, file.sequenceName);
    // The flag is stored as one byte, 0 or 1; the reader takes any nonzero byte as true.
    const uint8_t loop = file.loop ? 1 : 0;
    return ok && stream.Write(&loop, 1) == 1;
}
