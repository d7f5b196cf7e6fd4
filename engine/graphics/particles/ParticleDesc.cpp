/*
 * Reads and writes particle descriptions: the fixed fields, the texture name, the colour keys,
 * then the sequences. Reader and writer share VisitFixedFields, so the order of the fixed part is
 * kept in one place, while the variable parts are spelled out in both functions and must be
 * changed together. The reader fills a local description and hands it over only after the last
 * entry has been read.
 */
#include "graphics/particles/ParticleDesc.h"

#include "io/Stream.h"
#include "io/StreamHelpers.h"

#include <cstring>
#include <utility>

namespace {

// The fixed fields, in file order; every one is 32 bits.
template <class Desc, class Visit>
void VisitFixedFields(Desc& d, Visit visit)
{
    visit(d.count);
    visit(d.unused4);
    // A braced list of pointers needs one type, so the integer fields between the float runs are
    // visited on their own. Moving a visit changes the file layout for both directions.
    for (auto* field : {&d.interval, &d.rotationPeriod, &d.windowStart, &d.windowLength, &d.lifetime,
                        &d.lifetimeVariance, &d.speed, &d.speedVariance, &d.size, &d.sizeVariance})
        visit(*field);
    visit(d.rotationMultiplier);
    for (auto* field : {&d.rotationVariance, &d.angle, &d.angleVariance})
        visit(*field);
    visit(d.directionMode);
    // The unused words are carried along too, which keeps the later fields in place and preserves
    // their values on rewriting.
    for (auto& field : d.unused68)
        visit(field);
    for (auto* field : {&d.polarAngle, &d.polarVariance, &d.azimuth, &d.azimuthVariance, &d.direction.x,
                        &d.direction.y, &d.direction.z, &d.pull.x, &d.pull.y, &d.pull.z, &d.coneAngle, &d.fadeIn,
                        &d.fadeOut})
        visit(*field);
}

template <class T>
bool ReadField(cStream& stream, T& field)
{
    static_assert(sizeof(T) == 4);
    uint32_t bits = 0;
    if (!StreamReadUInt32(stream, bits))
        return false;
    // Copies the bit pattern, so floats and integers share one reader without any numeric
    // conversion.
    std::memcpy(&field, &bits, 4);
    return true;
}

// A count of entries of at least entryBytes each, checked against the stream.
bool ReadEntryCount(cStream& stream, uint64_t entryBytes, uint32_t& count)
{
    // The product is 64 bits wide and cannot wrap for a 32-bit count. A count of 100 with 20-byte
    // entries needs 2000 bytes left, which bounds the resize that follows.
    return StreamReadUInt32(stream, count) && count * entryBytes <= stream.Remaining();
}

}  // namespace

bool ReadParticleDesc(cStream& stream, cParticleDesc& desc)
{
    cParticleDesc read;
    bool ok = true;
    // After the first failed read, ok stays false and the remaining fields are skipped.
    VisitFixedFields(read, [&](auto& field) { ok = ok && ReadField(stream, field); });
    uint32_t count = 0;
    if (!ok || !StreamReadString(stream, read.textureName) || !ReadEntryCount(stream, 20, count))
        return false;
    read.colourKeys.resize(count);
    for (cPsysColourKey& key : read.colourKeys) {
        for (float* field : {&key.time, &key.r, &key.g, &key.b, &key.a})
            ok = ok && ReadField(stream, *field);
    }
    // 9 is a lower bound per sequence: 4 bytes of duration, 1 of loop flag and 4 for the name.
    // Longer names can still run out of data, so each read in the loop is checked as well.
    if (!ok || !ReadEntryCount(stream, 9, count))
        return false;
    read.sequences.resize(count);
    for (sPsysSequence& sequence : read.sequences) {
        uint8_t loop = 0;
        if (!StreamReadString(stream, sequence.name) || !ReadField(stream, sequence.duration) ||
            stream.Read(&loop, 1) != 1)
            return false;
        sequence.loop = loop != 0;
    }
    desc = std::move(read);
    return true;
}

bool WriteParticleDesc(cStream& stream, const cParticleDesc& desc)
{
    bool ok = true;
    const auto write = [&](const auto& field) { ok = ok && StreamWriteInt32(stream, &field) == 4; };
    VisitFixedFields(desc, write);
    StreamWriteString(stream, desc.textureName);
    write(uint32_t(desc.colourKeys.size()));
    for (const cPsysColourKey& key : desc.colourKeys) {
        for (float field : {key.time, key.r, key.g, key.b, key.a})
            write(field);
    }
    write(uint32_t(desc.sequences.size()));
    for (const sPsysSequence& sequence : desc.sequences) {
        StreamWriteString(stream, sequence.name);
        write(sequence.duration);
        // Written as exactly 0 or 1, though the reader takes any non-zero byte as true.
        const uint8_t loop = sequence.loop ? 1 : 0;
        ok = ok && stream.Write(&loop, 1) == 1;
    }
    return ok;
}
