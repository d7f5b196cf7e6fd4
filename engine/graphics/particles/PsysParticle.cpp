#include "graphics/particles/PsysParticle.h"

#include "core/Random.h"
#include "graphics/particles/ParticleDesc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// base x (1 + variance x (2r - 1)): the base varied by up to the relative variance.
float Vary(float base, float variance)
{
    return (1.0f + variance * (2.0f * RandomUnit() - 1.0f)) * base;
}

float Spread()
{
    return 2.0f * RandomUnit() - 1.0f;
}

}  // namespace

cPsysParticle::cPsysParticle(const cParticleDesc& description, const cMatrix4& world, const cVector3& travel)
    : desc(&description), orientation(world), launchPosition(world.GetTranslation())
{
    orientation.SetTranslation({0, 0, 0});
    ResetQuadVertices(vertices);
    const cParticleDesc& d = description;
    lifetime = Vary(d.lifetime, d.lifetimeVariance);
    const float k = Spread();
    angle = Vary(d.angle, d.angleVariance);
    const float q = Vary(float(d.rotationMultiplier), d.rotationVariance) * d.rotationPeriod;
    spin = std::fabs(q) < 0.00001f ? 0.0f : std::numbers::pi_v<float> / q;
    // A cone around the description's direction would take a random axis (three draws)
    // and angle (one draw); the direction steers nothing, but the draws are made so that
    // the numbers that follow stay the same.
    if (d.directionMode == 2 && d.coneAngle > 0.0f) {
        for (int draw = 0; draw < 4; ++draw)
            Random();
    }
    const float theta = d.polarAngle + d.polarVariance * Spread();
    const float phi = d.azimuth + d.azimuthVariance * Spread();
    velocity = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    if (travel == cVector3{}) {
        // Launches never point downwards.
        velocity.y = std::fabs(std::cos(theta));
    } else {
        cVector3 along = travel;
        along.Normalize();
        velocity.Normalize();
        velocity += along;
    }
    size = Vary(d.size, d.sizeVariance);
    speed = 10.0f * d.speed * (1.0f + d.speedVariance * Spread());
    velocity *= speed;
    // A batch is strewn along its horizontal path over one interval and back along the
    // emitter's own travel.
    displacement = cVector3{d.interval * k * velocity.x, 0, d.interval * k * velocity.z} + k * travel;
}

float cPsysParticle::FadeFactor() const
{
    if (age < desc->fadeIn)
        return std::clamp(age / desc->fadeIn, 0.0f, 1.0f);
    if (desc->fadeOut > 0.0f && age > lifetime - desc->fadeOut)
        return std::clamp((lifetime - age) / desc->fadeOut, 0.0f, 1.0f);
    return 1.0f;
}

bool cPsysParticle::Step(float dt, const cBillboardBasis* basis)
{
    const float half = FadeFactor() * size * 0.5f;
    age += dt;
    velocity += desc->pull * (speed * dt * 10.0f);
    cVector3 moved;
    TransformPoint(moved, velocity * dt, orientation);
    displacement += moved;
    angle += spin * dt;
    if (basis) {
        // Unturned, the turn is the identity: the corners stay as they are.
        const bool turned = angle != 0.0f;
        cMatrix4 turn;
        if (turned)
            turn.SetRotationUnitAxis(basis->forwardUnit, angle);
        for (int k = 0; k < 4; ++k) {
            const cVector3 flat = basis->corner[k] * half;
            cVector3 corner = flat;
            if (turned)
                TransformPoint(corner, flat, turn);
            const cVector3 p = corner + displacement + launchPosition;
            vertices[k].x = p.x;
            vertices[k].y = p.y;
            vertices[k].z = p.z;
        }
    }
    UpdateColour();
    return lifetime > age;
}

void cPsysParticle::UpdateColour()
{
    const auto& keys = desc->colourKeys;
    if (keys.empty())
        return;
    const float life = desc->lifetime <= lifetime ? lifetime : desc->lifetime + desc->lifetimeVariance;
    const float t = age / life;
    while (nextKey < keys.size() && t > keys[nextKey].time) {
        previousKey = nextKey;
        ++nextKey;
    }
    const cPsysColourKey& previous = keys[previousKey];
    cPsysColourKey c = previous;
    if (nextKey < keys.size() && nextKey != previousKey) {
        const cPsysColourKey& next = keys[nextKey];
        const float w = 1.0f - (next.time - t) / (next.time - previous.time);
        c.r = previous.r + w * (next.r - previous.r);
        c.g = previous.g + w * (next.g - previous.g);
        c.b = previous.b + w * (next.b - previous.b);
        c.a = previous.a + w * (next.a - previous.a);
    }
    colour = PackClampedArgb(c.a, c.r, c.g, c.b);
    for (sQuadVertex& vertex : vertices)
        vertex.colour = colour;
}
