// The description in a "psys" file: launch parameters with their variances, the
// colour ramp over a particle's life and the named sequences.
#pragma once

#include "math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class cStream;

struct cPsysColourKey
{
    float time = 0;  // a fraction of the particle's life
    float r = 1, g = 1, b = 1, a = 1;
};

struct sPsysSequence
{
    std::string name;
    float duration = 0;
    bool loop = false;
};

struct cParticleDesc
{
    int32_t count = 0;
    uint32_t unused4 = 0;
    float interval = 0;
    float rotationPeriod = 0;
    float windowStart = 0;
    float windowLength = 0;
    float lifetime = 0;
    float lifetimeVariance = 0;
    float speed = 0;
    float speedVariance = 0;
    float size = 0;
    float sizeVariance = 0;
    int32_t rotationMultiplier = 0;
    float rotationVariance = 0;
    float angle = 0;
    float angleVariance = 0;
    int32_t directionMode = 0;
    float unused68[6] = {};
    float polarAngle = 0;
    float polarVariance = 0;
    float azimuth = 0;
    float azimuthVariance = 0;
    cVector3 direction;
    cVector3 pull;
    float coneAngle = 0;
    float fadeIn = 0;
    float fadeOut = 0;
    std::string textureName;
    std::vector<cPsysColourKey> colourKeys;
    std::vector<sPsysSequence> sequences;
};

// The whole file; false, with the description unchanged, when a count or length
// claims more than the file holds or the file ends early.
bool ReadParticleDesc(cStream& stream, cParticleDesc& desc);
// The file form of the description; false when the stream took less than all of it.
bool WriteParticleDesc(cStream& stream, const cParticleDesc& desc);
