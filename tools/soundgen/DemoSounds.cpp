#include "DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr uint32_t kEffectRate = 22050;
constexpr uint32_t kMusicRate = 22050;

// A fixed-seed generator, so that noise is the same on every run.
struct sNoise
{
    uint32_t state = 0x1234567u;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

// Mono samples of the given length from a function of time in seconds.
template <class Wave>
std::vector<int16_t> Render(double seconds, Wave wave)
{
    const size_t frames = size_t(seconds * kEffectRate);
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double value = std::clamp(wave(double(i) / kEffectRate), -1.0, 1.0);
        samples[i] = int16_t(std::lround(value * 32767.0));
    }
    return samples;
}

double Sine(double frequency, double t)
{
    return std::sin(2.0 * M_PI * frequency * t);
}

// Fast attack, exponential decay.
double Pluck(double t, double decay)
{
    return std::min(t / 0.004, 1.0) * std::exp(-t / decay);
}

SoundBytes Effect(std::vector<int16_t> samples)
{
    return MakePcmWav(samples, 1, kEffectRate);
}

SoundBytes ButtonClick()
{
    sNoise noise;
    return Effect(Render(0.04, [&](double t) { return 0.5 * Pluck(t, 0.006) * (0.6 * Sine(2200, t) + 0.4 * noise.Next()); }));
}

SoundBytes RatingClick()
{
    return Effect(Render(0.07, [](double t) { return 0.45 * Pluck(t, 0.015) * Sine(1500, t); }));
}

// A key typed into an edit box: a very short dry tap.
SoundBytes KeyType()
{
    sNoise noise;
    return Effect(Render(0.03, [&](double t) { return 0.3 * Pluck(t, 0.004) * (0.5 * Sine(1300, t) + 0.5 * noise.Next()); }));
}

// A key the edit box cannot take: two low, dull knocks, unlike the typing tap.
SoundBytes KeyRefused()
{
    return Effect(Render(0.16, [](double t) {
        const double second = t < 0.08 ? 0.0 : Pluck(t - 0.08, 0.025) * Sine(196, t);
        return 0.45 * (Pluck(t, 0.025) * Sine(233, t) + second);
    }));
}

// A hotel's click: a soft two-note door chime.
SoundBytes HotelClick()
{
    return Effect(Render(0.22, [](double t) {
        const double second = t < 0.09 ? 0.0 : 0.4 * Pluck(t - 0.09, 0.05) * Sine(880, t);
        return 0.4 * Pluck(t, 0.05) * Sine(1175, t) + second;
    }));
}

// An income building's click: a short coin tick, two close partials.
SoundBytes IncomeClick()
{
    return Effect(Render(0.09, [](double t) { return 0.35 * Pluck(t, 0.02) * (Sine(2637, t) + 0.6 * Sine(3951, t)); }));
}

SoundBytes ShowBubble()
{
    // A rising sweep: the phase is the integral of 400 + 3000 t Hz.
    return Effect(Render(0.16, [](double t) {
        const double phase = 2.0 * M_PI * (400.0 * t + 1500.0 * t * t);
        return 0.4 * std::sin(M_PI * t / 0.16) * std::sin(phase);
    }));
}

SoundBytes TurnComplete()
{
    return Effect(Render(0.35, [](double t) {
        const double first = t < 0.08 ? Pluck(t, 0.05) * Sine(988, t) : 0.0;
        const double second = t >= 0.08 ? Pluck(t - 0.08, 0.09) * Sine(1319, t) : 0.0;
        return 0.45 * (first + second);
    }));
}

SoundBytes GoalComplete()
{
    static const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    return Effect(Render(0.7, [](double t) {
        double value = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double start = 0.1 * i;
            if (t >= start)
                value += Pluck(t - start, i == 3 ? 0.2 : 0.08) * Sine(notes[i], t);
        }
        return 0.3 * value;
    }));
}

SoundBytes PlaceBuilding()
{
    sNoise noise;
    return Effect(Render(0.25, [&](double t) {
        const double thud = Pluck(t, 0.06) * Sine(110.0 - 120.0 * t, t);
        return 0.7 * thud + 0.15 * Pluck(t, 0.02) * noise.Next();
    }));
}

// ---- The yard's level sounds ----

// Three hammer knocks on wood.
SoundBytes BuildingProcess()
{
    sNoise noise;
    return Effect(Render(0.9, [&](double t) {
        const double local = std::fmod(t, 0.3);
        const double knock = Pluck(local, 0.025) * (0.7 * Sine(320.0, local) + 0.3 * Sine(760.0, local));
        return 0.6 * knock + 0.12 * Pluck(local, 0.008) * noise.Next();
    }));
}

// A low rumble that breaks into falling rubble.
SoundBytes DemolishProcess()
{
    sNoise noise;
    double smooth = 0.0;
    return Effect(Render(0.8, [&](double t) {
        smooth += 0.08 * (noise.Next() - smooth);
        const double rumble = Sine(55.0 + 20.0 * t, t) * std::min(t / 0.05, 1.0) * std::exp(-t / 0.5);
        const double rubble = t > 0.2 ? Pluck(t - 0.2, 0.25) * smooth * 3.0 : 0.0;
        return 0.5 * rumble + 0.5 * rubble;
    }));
}

// A ratchet that climbs in pitch.
SoundBytes UpgradeProcess()
{
    return Effect(Render(0.7, [](double t) {
        const double local = std::fmod(t, 0.07);
        return 0.4 * Pluck(local, 0.012) * Sine(600.0 + 900.0 * t, local) * (1.0 - 0.5 * t);
    }));
}

// Two bright coin pings.
SoundBytes FinancialOperation()
{
    return Effect(Render(0.4, [](double t) {
        const double first = Pluck(t, 0.05) * (Sine(2093.0, t) + 0.4 * Sine(3136.0, t));
        const double second = t >= 0.09 ? Pluck(t - 0.09, 0.12) * (Sine(2637.0, t) + 0.4 * Sine(3951.0, t)) : 0.0;
        return 0.3 * (first + second);
    }));
}

// A three-note rising chime.
SoundBytes ProcessDone()
{
    static const double notes[] = {587.33, 739.99, 880.0};
    return Effect(Render(0.5, [](double t) {
        double value = 0.0;
        for (int i = 0; i < 3; ++i)
            if (t >= 0.07 * i)
                value += Pluck(t - 0.07 * i, 0.1) * Sine(notes[i], t);
        return 0.33 * value;
    }));
}

// A sagging wobble and a clank.
SoundBytes Breakdown()
{
    return Effect(Render(0.6, [](double t) {
        const double phase = 2.0 * M_PI * (300.0 * t - 180.0 * t * t) + 3.0 * std::sin(2.0 * M_PI * 9.0 * t);
        const double wobble = 0.35 * std::sin(phase) * std::exp(-t / 0.4);
        const double clank = t >= 0.42 ? Pluck(t - 0.42, 0.04) * (Sine(1180.0, t) + Sine(1710.0, t)) * 0.3 : 0.0;
        return wobble + clank;
    }));
}

// Bubbles that sink in pitch.
SoundBytes DrownTourist()
{
    return Effect(Render(0.8, [](double t) {
        const double local = std::fmod(t, 0.1);
        const double bubble = std::sin(2.0 * M_PI * (500.0 - 250.0 * t) * local * (1.0 + 4.0 * local));
        return 0.45 * Pluck(local, 0.03) * bubble * (1.0 - 0.6 * t);
    }));
}

// A door bell, two notes down.
SoundBytes MovingTourist()
{
    return Effect(Render(0.45, [](double t) {
        const double ding = Pluck(t, 0.12) * Sine(1046.5, t);
        const double dong = t >= 0.15 ? Pluck(t - 0.15, 0.15) * Sine(830.6, t) : 0.0;
        return 0.35 * (ding + dong);
    }));
}

// A rising whistle that ends on a bright note.
SoundBytes SaveTourist()
{
    return Effect(Render(0.6, [](double t) {
        const double sweep = t < 0.35 ? std::sin(2.0 * M_PI * (700.0 * t + 1100.0 * t * t)) * std::sin(M_PI * t / 0.35) : 0.0;
        const double note = t >= 0.3 ? Pluck(t - 0.3, 0.12) * Sine(1568.0, t) : 0.0;
        return 0.35 * sweep + 0.35 * note;
    }));
}

// Rotor blades: low noise chopped twelve times a second.
SoundBytes Helicopter()
{
    sNoise noise;
    double smooth = 0.0;
    return Effect(Render(1.5, [&](double t) {
        smooth += 0.15 * (noise.Next() - smooth);
        const double chop = std::pow(0.5 + 0.5 * std::cos(2.0 * M_PI * 12.0 * t), 4.0);
        const double envelope = std::min(t / 0.2, 1.0) * std::min((1.5 - t) / 0.3, 1.0);
        return envelope * (1.6 * smooth * chop + 0.15 * Sine(48.0, t));
    }));
}

// A short fanfare: a rising run that ends on a held chord.
SoundBytes LevelComplete()
{
    static const double run[] = {392.0, 523.25, 659.25, 783.99};
    static const double chord[] = {523.25, 659.25, 783.99, 1046.5};
    return Effect(Render(1.2, [](double t) {
        double value = 0.0;
        for (int i = 0; i < 4; ++i)
            if (t >= 0.09 * i && t < 0.36)
                value += Pluck(t - 0.09 * i, 0.07) * Sine(run[i], t);
        if (t >= 0.36)
            for (double frequency : chord)
                value += 0.5 * Pluck(t - 0.36, 0.35) * (Sine(frequency, t) + 0.25 * Sine(frequency * 2.0, t));
        return 0.3 * value;
    }));
}

// Materials set off: a crate dropped on a cart, then its wheels rattling away.
SoundBytes MaterialStart()
{
    sNoise noise;
    return Effect(Render(0.6, [&](double t) {
        const double thud = Pluck(t, 0.05) * Sine(140.0 - 60.0 * t, t);
        const double local = std::fmod(t, 0.06);
        const double rattle = t > 0.12 ? Pluck(local, 0.01) * noise.Next() * (0.6 - t) : 0.0;
        return 0.6 * thud + 0.35 * rattle;
    }));
}

// Workers set off: two short whistle blasts.
SoundBytes WorkerStart()
{
    return Effect(Render(0.5, [](double t) {
        const double local = std::fmod(t, 0.25);
        const double blast = std::min(local / 0.01, 1.0) * std::min((0.18 - local) / 0.02, 1.0);
        const double tone = Sine(1800.0, t) + 0.3 * Sine(1800.0 * 2.0, t) + 0.2 * std::sin(2.0 * M_PI * 30.0 * t);
        return local < 0.18 ? 0.3 * blast * tone : 0.0;
    }));
}

// A delivery arrived: a knock on the crate and a bright bell.
SoundBytes DeliveryComplete()
{
    return Effect(Render(0.6, [](double t) {
        const double knock = Pluck(t, 0.02) * Sine(260.0, t);
        const double bell = t >= 0.08 ? Pluck(t - 0.08, 0.18) * (Sine(1568.0, t) + 0.5 * Sine(2349.3, t)) : 0.0;
        return 0.5 * knock + 0.3 * bell;
    }));
}

// Stereo music of the given length, its left and right levels a function of time in
// seconds, encoded as Ogg Vorbis.
template <class Wave>
SoundBytes Music(double seconds, Wave wave)
{
    const size_t frames = size_t(seconds * kMusicRate);
    std::vector<int16_t> samples;
    samples.reserve(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const auto [left, right] = wave(double(i) / kMusicRate);
        samples.push_back(int16_t(std::lround(std::clamp(left, -1.0, 1.0) * 26000.0)));
        samples.push_back(int16_t(std::lround(std::clamp(right, -1.0, 1.0) * 26000.0)));
    }
    return EncodeOggVorbis(samples, 2, kMusicRate, 0.2f);
}

// Eight seconds of soft chords (I, vi, IV, V in C) with a plucked melody; the pad is
// continuous across the end, so the loop has no seam.
SoundBytes MenuMusic()
{
    static const double chords[4][3] = {
        {261.63, 329.63, 392.00}, {220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {196.00, 246.94, 293.66}};
    static const double melody[8] = {659.25, 783.99, 523.25, 659.25, 698.46, 880.00, 587.33, 493.88};
    return Music(8.0, [](double t) {
        const int chord = int(t / 2.0) % 4;
        const double inChord = std::fmod(t, 2.0);
        // Each chord swells in and out over its two seconds.
        const double swell = 0.6 + 0.4 * std::sin(M_PI * inChord / 2.0);
        double pad = 0.0;
        for (double frequency : chords[chord])
            pad += Sine(frequency, t) + 0.3 * Sine(frequency * 2.0, t);
        pad *= swell / 6.0;
        const int note = int(t) % 8;
        const double lead = Pluck(std::fmod(t, 1.0), 0.25) * Sine(melody[note], t) * 0.35;
        return std::pair{0.55 * pad + 0.8 * lead, 0.55 * pad + 0.5 * lead};
    });
}

// A plucked note that has died away by the end of its slot, so that cutting it there does not click.
double SlotPluck(double local, double slot, double decay)
{
    return Pluck(local, decay) * std::min((slot - local) / 0.01, 1.0);
}

// The in-level loop: eight seconds at 120 beats a minute over G, Em, C, D. A bouncing bass
// on the beats, a steel-drum arpeggio on the eighths and a shaker; every note ends inside its
// slot, so the loop has no seam.
SoundBytes GameMusic()
{
    static const double chords[4][3] = {
        {196.00, 246.94, 293.66}, {164.81, 196.00, 246.94}, {130.81, 164.81, 196.00}, {146.83, 185.00, 220.00}};
    static const int arpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    constexpr double kBeat = 0.5, kEighth = kBeat / 2;
    sNoise noise;
    return Music(8.0, [&](double t) {
        const double(&chord)[3] = chords[int(t / 2.0) % 4];
        const double inBeat = std::fmod(t, kBeat), inEighth = std::fmod(t, kEighth);
        const int eighth = int(t / kEighth) % 8;
        // The root on the beat, its octave on the off-beat.
        const double bassFrequency = (eighth % 2 == 0 ? 0.5 : 1.0) * chord[0];
        const double bass = SlotPluck(inEighth, kEighth, 0.09) * (Sine(bassFrequency, t) + 0.3 * Sine(2 * bassFrequency, t));
        // Two octaves up, with the bright partials of a steel drum.
        const double note = 4.0 * chord[arpeggio[eighth]];
        const double drum = SlotPluck(inEighth, kEighth, 0.07) *
                            (Sine(note, t) + 0.45 * Sine(2.0 * note, t) + 0.2 * Sine(3.01 * note, t));
        const double accent = eighth % 2 == 0 ? 1.0 : 0.55;
        const double shaker = SlotPluck(inEighth, kEighth, 0.018) * noise.Next() * accent;
        // A soft chord on each beat's start fills the middle.
        double pad = 0.0;
        for (double frequency : chord)
            pad += Sine(frequency, t);
        pad *= SlotPluck(inBeat, kBeat, 0.3) / 3.0;
        const double middle = 0.45 * bass + 0.25 * pad;
        return std::pair{middle + 0.28 * drum + 0.08 * shaker, middle + 0.2 * drum + 0.12 * shaker};
    });
}

} // namespace

std::vector<sDemoSound> MakeDemoSounds()
{
    return {
        {"track01menu.ogg", MenuMusic()},     {"track02game.ogg", GameMusic()},
        {"button_click.wav", ButtonClick()},
        {"rating_click.wav", RatingClick()},  {"show_bubble.wav", ShowBubble()},
        {"turn_complete.wav", TurnComplete()}, {"goal_complete.wav", GoalComplete()},
        {"place_building.wav", PlaceBuilding()},
        {"building_process.wav", BuildingProcess()},       {"demolish_process.wav", DemolishProcess()},
        {"upgrade_process.wav", UpgradeProcess()},         {"financial_operation.wav", FinancialOperation()},
        {"process_done.wav", ProcessDone()},               {"breakdown.wav", Breakdown()},
        {"drown_tourist.wav", DrownTourist()},             {"moving_tourist.wav", MovingTourist()},
        {"save_tourist.wav", SaveTourist()},               {"helicopter.wav", Helicopter()},
        {"level_complete.wav", LevelComplete()},
        {"hotel_click.wav", HotelClick()},                 {"income_click.wav", IncomeClick()},
        {"key_type.wav", KeyType()},                       {"key_refused.wav", KeyRefused()},
        {"material_start.wav", MaterialStart()},   {"worker_start.wav", WorkerStart()},
        {"delivery_complete.wav", DeliveryComplete()},
    };
}
