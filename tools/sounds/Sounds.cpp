/*
 * Synthesises short effects and two looping tunes from sine tones and filtered noise, and saves
 * them as WAV files. A table pairs file names with maker functions; a maker mixes tones and noise
 * bursts into a float buffer by addition, then scales the mix to a chosen peak and converts it to
 * 16-bit samples. Because of that final scaling, amplitudes inside a maker matter only relative to
 * one another. Noise generators are local to a maker and have fixed seeds, so the number and order
 * of draws shape the result. Writing runs the table from top to bottom, encodes each result and
 * stops at the first failure.
 */
#include "tools/sounds/Sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include <boost/filesystem.hpp>

namespace tools::sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A mono buffer of float samples; a looping buffer wraps what is written past
// its end to its start, so that a tune's last notes ring into its first.
class Buffer
{
public:
    // Adding 0.5 before the cast rounds to the nearest whole sample: 24 s at 22050 Hz gives 529200
    // samples, all starting silent.
    Buffer(double seconds, bool loop = false)
        : data_(static_cast<size_t>(seconds * kRate + 0.5), 0.0f), loop_(loop)
    {
    }

    // Mixes by adding, so overlapping sounds sum. Without looping, a sample outside the buffer is
    // dropped, which lets callers start a sound whose tail runs past the end.
    void Add(long index, double value)
    {
        // Signed, so that the remainder below works for negative indexes; an unsigned size would
        // turn them into huge positive ones.
        long size = static_cast<long>(data_.size());
        // The second remainder brings negative indexes into range: with 529200 samples, -1 becomes
        // 529199 and 529205 becomes 5. A looping buffer must hold at least one sample, since the
        // size is the divisor.
        if (loop_)
            index = ((index % size) + size) % size;
        if (index >= 0 && index < size)
            data_[static_cast<size_t>(index)] += static_cast<float>(value);
    }

    double Seconds() const { return static_cast<double>(data_.size()) / kRate; }

    // Scales the samples so that the loudest one reaches peak (0..1).
    std::vector<int16_t> Finish(double peak) const
    {
        float top = 0.0f;
        for (float v : data_)
            top = std::max(top, std::fabs(v));
        // A silent or empty buffer gets scale 0, which avoids a division by zero.
        double scale = top > 0.0f ? peak / top : 0.0;
        std::vector<int16_t> out(data_.size());
        for (size_t i = 0; i < data_.size(); ++i)
        {
            // The clamp catches rounding just beyond full scale before the narrowing cast.
            // Multiplying by 32767 keeps both signs symmetric: a peak of 0.8 ends near 26214.
            double v = std::clamp(data_[i] * scale, -1.0, 1.0);
            out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
        }
        return out;
    }

private:
    std::vector<float> data_;
    bool loop_;
};

// Deterministic noise, so that every build makes the same files.
class Noise
{
public:
    // Zero is replaced by 1 because the shift-and-xor steps would turn a zero state into zero for
    // ever.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // Advances a 32-bit xorshift state and maps it to the range above -1 up to 1. The state is
    // never 0, and its largest value, 4294967295, divided by 2147483647.5 is 2, giving 1. Each
    // call changes all later draws, so an added or removed call alters the rest of that sound.
    double Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

// Nearest sample index for a time: 0.5 s is 11025.
long At(double seconds) { return std::lround(seconds * kRate); }

// A noise burst: sharp attack, exponential decay (time constant decay s),
// smoothed by a one-pole low-pass whose cut-off glides from cutFrom to cutTo Hz.
void NoiseBurst(Buffer& b, Noise& noise, double start, double length, double amp, double decay, double cutFrom,
                double cutTo, double attack = 0.002)
{
    // The filter's memory, carried from sample to sample; starting at zero lets the burst begin
    // without a jump.
    double low = 0.0;
    long n = At(length);
    for (long i = 0; i < n; ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double cut = cutFrom + (cutTo - cutFrom) * (t / length);
        // Share of the gap to the new noise value closed in one sample. A cut-off of 3000 Hz gives
        // about 0.57; a lower one gives a smaller share and a duller sound.
        double k = 1.0 - std::exp(-2.0 * kPi * cut / kRate);
        low += k * (noise.Next() - low);
        // The attack ramp starts at 0 and is capped at 1. There is no release, so decay should be
        // short against length: a 0.03 s burst with decay 0.004 has fallen to about 0.0006 when it
        // stops. Both attack and decay are divisors and must be above zero.
        double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        b.Add(At(start) + i, amp * env * low);
    }
}

// A tone made of harmonics whose pitch glides from f0 to f1, with vibrato and
// an attack / exponential-decay / release envelope.
struct Tone
{
    // Start and end pitch in Hz. Both must be above zero, as the glide is computed from their
    // ratio.
    double f0 = 440.0, f1 = 440.0;
    double amp = 0.5;
    // Ramp times in seconds; both are divisors, so they must be above zero.
    double attack = 0.01, release = 0.05;
    double decay = 0.0;  // time constant in s; 0 holds the level
    double vibratoHz = 0.0, vibratoDepth = 0.0;  // depth as a fraction of the pitch
    // Depth is the share of the level taken away at the quietest point of the wobble.
    double tremoloHz = 0.0, tremoloDepth = 0.0;
    // Entry h weights the harmonic at h + 1 times the pitch; the default is a pure sine.
    std::vector<double> harmonics{1.0};
};

// Mixes the tone into b sample by sample: pitch first, then the harmonics at the running phase,
// then the envelope.
void AddTone(Buffer& b, double start, double length, const Tone& tone)
{
    // Accumulated rather than computed as pitch times time, so that a gliding or vibrating pitch
    // never makes the wave jump and click.
    double phase = 0.0;
    long n = At(length);
    for (long i = 0; i < n; ++i)
    {
        double t = static_cast<double>(i) / kRate;
        // The glide is geometric, so equal times cover equal musical intervals: from 95 to 55 Hz
        // the midpoint is about 72 Hz, not 75.
        double f = tone.f0 * std::pow(tone.f1 / tone.f0, t / length);
        if (tone.vibratoHz > 0.0)
            f *= 1.0 + tone.vibratoDepth * std::sin(2.0 * kPi * tone.vibratoHz * t);
        phase += 2.0 * kPi * f / kRate;
        double v = 0.0;
        for (size_t h = 0; h < tone.harmonics.size(); ++h)
        {
            // Skips harmonics from 9922.5 Hz up, short of the 11025 Hz limit of this sample rate,
            // beyond which they would fold back as false lower tones. At a pitch of 3000 Hz the
            // third harmonic stays and the fourth is left out.
            if (f * static_cast<double>(h + 1) < kRate * 0.45)
                v += tone.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        }
        // The last sample lies before length, so the release ramp stays positive. If the attack
        // and release overlap, the ramps multiply and the tone does not reach its full level.
        double env = std::min(1.0, t / tone.attack) * std::min(1.0, (length - t) / tone.release);
        if (tone.decay > 0.0)
            env *= std::exp(-t / tone.decay);
        // The factor swings between 1 - depth and 1, so tremolo only lowers the level: a depth of
        // 0.4 moves it between 0.6 and 1.
        if (tone.tremoloHz > 0.0)
            env *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 + std::sin(2.0 * kPi * tone.tremoloHz * t));
        b.Add(At(start) + i, tone.amp * env * v);
    }
}

// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: 57 gives 220 Hz and 60
// about 261.6 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One footfall: a low thump under a short scuff of noise.
void Footfall(Buffer& b, Noise& noise, double start, double strength, double brightness)
{
    Tone thump;
    thump.f0 = 95.0;
    thump.f1 = 55.0;
    thump.amp = 0.8 * strength;
    thump.attack = 0.002;
    thump.release = 0.01;
    thump.decay = 0.03;
    thump.harmonics = {1.0, 0.3};
    AddTone(b, start, 0.12, thump);
    // Brightness lengthens the scuff and opens its filter: 0.5 gives a decay of 0.03 s and a
    // cut-off gliding from 1800 to 300 Hz.
    NoiseBurst(b, noise, start, 0.12, 0.9 * strength, 0.025 + 0.01 * brightness, 600.0 + 2400.0 * brightness, 300.0);
}

// A step sound: the two footfalls of one cycle, half a cycle apart.
Sound Steps(const std::string& name, double cycle, double strength, double brightness, uint32_t seed)
{
    // Exactly one cycle long, so that repeated playback keeps the rhythm. In a 0.22 s cycle the
    // second footfall starts at 0.115 s and lasts 0.12 s, so its last 0.015 s are dropped.
    Buffer b(cycle);
    Noise noise(seed);
    Footfall(b, noise, 0.005, strength, brightness);
    Footfall(b, noise, cycle / 2.0 + 0.005, strength * 0.9, brightness);
    // Finish evens out loudness, so strength has to set the peak as well: 0.25 gives 0.4375 and
    // 0.95 gives 0.6825.
    return {name, b.Finish(0.35 + 0.35 * strength)};
}

// Stick-slip creaking: a train of clicks at a rate that wanders, each ringing
// a wooden resonance.
void Creak(Buffer& b, Noise& noise, double start, double length, double rateFrom, double rateTo, double amp)
{
    // Time of the next click, counted from start.
    double next = 0.0;
    while (next < length)
    {
        double x = next / length;
        double rate = rateFrom + (rateTo - rateFrom) * x + 15.0 * std::sin(x * 9.0);
        Tone ring;
        // One draw per click puts the pitch between 540 and 700 Hz, so the clicks don't sound
        // identical.
        ring.f0 = ring.f1 = 620.0 + 80.0 * noise.Next();
        // Swells from 0.6 of amp at the ends to the full amp in the middle.
        ring.amp = amp * (0.6 + 0.4 * std::sin(kPi * x));
        ring.attack = 0.0005;
        ring.release = 0.002;
        ring.decay = 0.006;
        ring.harmonics = {1.0, 0.5, 0.3};
        AddTone(b, start + next, 0.03, ring);
        // The floor of 10 clicks a second keeps the step positive and at most 0.1 s, so the loop
        // ends whatever rates are passed. The last click can ring up to 0.03 s past length, so
        // callers leave room for it.
        next += 1.0 / std::max(rate, 10.0);
    }
}

// A bright 0.03 s click of noise with a quieter metallic ping on top, both scaled by amp.
void Latch(Buffer& b, Noise& noise, double start, double amp)
{
    NoiseBurst(b, noise, start, 0.03, amp, 0.004, 6000.0, 3000.0, 0.0005);
    Tone ping;
    ping.f0 = ping.f1 = 2300.0;
    ping.amp = amp * 0.4;
    ping.attack = 0.0005;
    ping.release = 0.005;
    ping.decay = 0.01;
    AddTone(b, start, 0.05, ping);
}

// A voice-like tone: a buzzy source with its harmonics weighted like a vowel.
Tone Voice(double f0, double f1, double amp, const std::vector<double>& vowel)
{
    // Decay stays 0, so the voice holds its level until the release. Callers adjust the returned
    // tone, for example with vibrato, before adding it.
    Tone t;
    t.f0 = f0;
    t.f1 = f1;
    t.amp = amp;
    t.attack = 0.03;
    t.release = 0.08;
    t.harmonics = vowel;
    return t;
}

// Weights of successive harmonics, used by Voice. They follow the harmonic number and not a fixed
// frequency, so the colour shifts along with the pitch.
const std::vector<double> kVowelA{1.0, 0.8, 0.9, 0.7, 0.45, 0.3, 0.2, 0.12, 0.08};
const std::vector<double> kVowelO{1.0, 0.9, 0.4, 0.2, 0.1, 0.05};
const std::vector<double> kVowelE{1.0, 0.3, 0.2, 0.5, 0.6, 0.4, 0.2, 0.1};
const std::vector<double> kHum{1.0, 0.35, 0.12, 0.05};

// ---- the tunes ----

struct Note
{
    int midi;     // 0 is a rest
    int eighths;  // length
};

// Plays the notes one after another in the given timbre, whose own pitches are replaced. Lengths
// are in eighths, and eighth is the seconds each one lasts.
void Melody(Buffer& b, const std::vector<Note>& notes, double eighth, const Tone& timbre)
{
    double t = 0.0;
    for (const Note& n : notes)
    {
        double length = n.eighths * eighth;
        if (n.midi > 0)
        {
            Tone tone = timbre;
            tone.f0 = tone.f1 = Midi(n.midi);
            // Each note sounds 0.25 s longer than its slot and overlaps the next. In a looping
            // buffer the last note's extra part wraps round to the start.
            AddTone(b, t, length + 0.25, tone);
        }
        // Rests advance the time too, which keeps later notes in place.
        t += length;
    }
}

Sound BackMusic()
{
    // C major, four beats a bar at 120 bpm: twelve bars, 24 s, C Am F G three times.
    const double eighth = 0.25;
    // The length must equal 12 bars of 8 eighths at 0.25 s, or the loop loses its beat.
    Buffer b(24.0, true);
    // Each row holds 16 eighths, two bars, for 96 in all. A changed row must keep that sum, or the
    // notes after it drift off the chords.
    std::vector<Note> melody{
        {76, 2}, {79, 1}, {76, 1}, {74, 2}, {72, 2}, {69, 2}, {72, 1}, {76, 1}, {81, 3}, {79, 1},
        {77, 2}, {81, 1}, {77, 1}, {76, 2}, {72, 2}, {74, 1}, {76, 1}, {77, 1}, {74, 1}, {71, 2}, {67, 2},
        {72, 1}, {76, 1}, {79, 1}, {84, 1}, {83, 2}, {79, 2}, {81, 2}, {76, 2}, {72, 2}, {69, 2},
        {69, 1}, {72, 1}, {77, 1}, {81, 1}, {79, 2}, {77, 2}, {76, 2}, {74, 2}, {71, 2}, {74, 2},
        {76, 2}, {79, 1}, {76, 1}, {74, 2}, {72, 2}, {69, 2}, {72, 1}, {76, 1}, {81, 3}, {79, 1},
        {77, 2}, {81, 1}, {77, 1}, {76, 2}, {72, 2}, {74, 2}, {71, 1}, {74, 1}, {79, 4}};
    Tone bell;
    bell.amp = 0.28;
    bell.attack = 0.004;
    bell.release = 0.05;
    bell.decay = 0.35;
    bell.harmonics = {1.0, 0.45, 0.2, 0.08};
    Melody(b, melody, eighth, bell);

    // Roots are MIDI notes and thirds are semitones above them: 3 makes the A chord minor, 4 makes
    // the others major.
    const int roots[4] = {36, 33, 41, 43};  // C, A, F, G
    const int thirds[4] = {4, 3, 4, 4};
    Tone bass;
    bass.amp = 0.4;
    bass.attack = 0.006;
    bass.release = 0.04;
    bass.decay = 0.3;
    bass.harmonics = {1.0, 0.4, 0.15};
    Tone chord;
    chord.amp = 0.07;
    chord.attack = 0.005;
    chord.release = 0.04;
    chord.decay = 0.12;
    chord.harmonics = {1.0, 0.3};
    Noise noise(7);
    for (int bar = 0; bar < 12; ++bar)
    {
        int c = bar % 4;
        double t0 = bar * 8 * eighth;
        // Semitones above the root for the four beats: root, fifth, octave, fifth. In a C bar that
        // is 36, 43, 48, 43.
        int pattern[4] = {0, 7, 12, 7};
        for (int beat = 0; beat < 4; ++beat)
        {
            Tone tb = bass;
            tb.f0 = tb.f1 = Midi(roots[c] + pattern[beat]);
            AddTone(b, t0 + beat * 2 * eighth, 0.45, tb);
            // Off-beat chord stabs.
            for (int interval : {0, thirds[c], 7})
            {
                // Two octaves above the bass root, so a C bar gets 60, 64 and 67, halfway between
                // beats.
                Tone tc = chord;
                tc.f0 = tc.f1 = Midi(roots[c] + 24 + interval);
                AddTone(b, t0 + (beat * 2 + 1) * eighth, 0.2, tc);
            }
        }
        // A short tick on every eighth, louder on the beat than off it.
        for (int e = 0; e < 8; ++e)
            NoiseBurst(b, noise, t0 + e * eighth, 0.05, e % 2 ? 0.03 : 0.05, 0.012, 7000.0, 5000.0, 0.001);
    }
    return {"Music\\back.wav", b.Finish(0.8)};
}

Sound MainMusic()
{
    // A minor waltz at 150 beats a minute: sixteen bars, 19.2 s.
    const double eighth = 0.2;
    // Sixteen bars of 6 eighths at 0.2 s; the four melody rows hold 24 eighths each and must go on
    // adding up to 96.
    Buffer b(19.2, true);
    std::vector<Note> melody{
        {69, 2}, {72, 2}, {76, 2}, {77, 4}, {76, 2}, {76, 2}, {79, 1}, {76, 1}, {72, 2}, {74, 6},
        {72, 2}, {76, 2}, {81, 2}, {81, 2}, {77, 2}, {74, 2}, {76, 2}, {71, 2}, {68, 2}, {64, 6},
        {76, 3}, {74, 1}, {72, 2}, {69, 2}, {72, 2}, {77, 2}, {79, 2}, {76, 2}, {72, 2}, {71, 2}, {74, 2}, {79, 2},
        {81, 4}, {79, 2}, {77, 2}, {76, 2}, {74, 2}, {68, 2}, {71, 2}, {74, 2}, {69, 6}};
    Tone flute;
    flute.amp = 0.25;
    flute.attack = 0.04;
    flute.release = 0.12;
    flute.decay = 0.8;
    flute.vibratoHz = 5.0;
    flute.vibratoDepth = 0.004;
    flute.harmonics = {1.0, 0.25, 0.3, 0.05};
    Melody(b, melody, eighth, flute);

    // Chord notes are spelled out rather than derived from the root, so each chord can use a
    // voicing close to its neighbours, such as 55, 60, 64 for C.
    struct Chord
    {
        int root;
        int notes[3];
    };
    const Chord chords[16] = {{45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
                              {45, {57, 60, 64}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}, {40, {56, 59, 64}},
                              {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
                              {45, {57, 60, 64}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}, {45, {57, 60, 64}}};
    Tone bass;
    bass.amp = 0.4;
    bass.attack = 0.006;
    bass.release = 0.05;
    bass.decay = 0.45;
    bass.harmonics = {1.0, 0.5, 0.2};
    Tone pluck;
    pluck.amp = 0.08;
    pluck.attack = 0.004;
    pluck.release = 0.04;
    pluck.decay = 0.15;
    pluck.harmonics = {1.0, 0.5, 0.25};
    for (int bar = 0; bar < 16; ++bar)
    {
        double t0 = bar * 6 * eighth;
        Tone tb = bass;
        tb.f0 = tb.f1 = Midi(chords[bar].root);
        AddTone(b, t0, 0.7, tb);
        // The bass takes the first beat and the chord the other two: the bar starting at 1.2 s has
        // its plucks at 1.6 and 2.0 s.
        for (int beat = 1; beat < 3; ++beat)
            for (int note : chords[bar].notes)
            {
                Tone tp = pluck;
                tp.f0 = tp.f1 = Midi(note);
                AddTone(b, t0 + beat * 2 * eighth, 0.3, tp);
            }
    }
    return {"Music\\main.wav", b.Finish(0.8)};
}

// ---- the effects ----

Sound Click()
{
    Buffer b(0.05);
    Noise noise(3);
    NoiseBurst(b, noise, 0.0, 0.02, 0.6, 0.003, 8000.0, 5000.0, 0.0003);
    Tone tick;
    tick.f0 = 2000.0;
    tick.f1 = 1500.0;
    tick.amp = 0.5;
    tick.attack = 0.0005;
    tick.release = 0.005;
    tick.decay = 0.01;
    AddTone(b, 0.0, 0.05, tick);
    return {"Sound\\click.wav", b.Finish(0.6)};
}

// The latch gives way first, then the hinge creaks from 0.06 s; its last click can end at 0.69 s,
// just inside the buffer.
Sound DoorOpen()
{
    Buffer b(0.7);
    Noise noise(11);
    Latch(b, noise, 0.0, 0.7);
    Creak(b, noise, 0.06, 0.6, 35.0, 90.0, 0.35);
    return {"Sound\\Doors\\wood_open.wav", b.Finish(0.6)};
}

// A dull thud of the leaf, with the latch snapping in 0.05 s later.
Sound DoorClose()
{
    Buffer b(0.45);
    Noise noise(12);
    Footfall(b, noise, 0.0, 1.0, 0.2);
    Latch(b, noise, 0.05, 0.8);
    return {"Sound\\Doors\\wood_close.wav", b.Finish(0.65)};
}

// A hum that rises like a question.
Sound PilkoUnknown()
{
    Buffer b(0.55);
    Tone t = Voice(190.0, 290.0, 0.5, kHum);
    AddTone(b, 0.0, 0.5, t);
    return {"Sound\\Mans\\Pilko\\unknown.wav", b.Finish(0.6)};
}

Sound PilkoHappy()
{
    // "hee-hee-hee", climbing.
    Buffer b(0.8);
    // Each laugh starts 1.15 times higher than the one before, at 360, 414 and about 476 Hz, and
    // itself climbs by 12 percent.
    double f = 360.0;
    for (int i = 0; i < 3; ++i)
    {
        Tone t = Voice(f, f * 1.12, 0.5, kVowelE);
        t.attack = 0.01;
        t.release = 0.04;
        t.vibratoHz = 12.0;
        t.vibratoDepth = 0.02;
        AddTone(b, i * 0.24, 0.18, t);
        f *= 1.15;
    }
    return {"Sound\\Mans\\Pilko\\happy.wav", b.Finish(0.6)};
}

// A falling wail; vibrato and tremolo run at different rates, so the trembling sounds uneven.
Sound PilkoAfraid()
{
    Buffer b(0.9);
    Tone t = Voice(420.0, 240.0, 0.5, kVowelO);
    t.vibratoHz = 7.0;
    t.vibratoDepth = 0.04;
    t.tremoloHz = 9.0;
    t.tremoloDepth = 0.4;
    AddTone(b, 0.0, 0.85, t);
    return {"Sound\\Mans\\Pilko\\afraid.wav", b.Finish(0.6)};
}

// A low hum that sinks, with a longer release for a soft end.
Sound KelmoUnknown()
{
    Buffer b(0.65);
    Tone t = Voice(125.0, 100.0, 0.5, kHum);
    t.release = 0.15;
    AddTone(b, 0.0, 0.6, t);
    return {"Sound\\Mans\\Kelmo\\unknown.wav", b.Finish(0.6)};
}

Sound KelmoShowKulak()
{
    // A low growl with a rattle in it.
    Buffer b(1.0);
    Tone t = Voice(95.0, 85.0, 0.6, kVowelA);
    // At 28 swings a second the tremolo is heard as roughness, not as separate pulses.
    t.tremoloHz = 28.0;
    t.tremoloDepth = 0.6;
    AddTone(b, 0.0, 0.95, t);
    return {"Sound\\Mans\\Kelmo\\show_kulak.wav", b.Finish(0.7)};
}

Sound KelmoBeating()
{
    Buffer b(1.5);
    Noise noise(21);
    for (int i = 0; i < 6; ++i)
    {
        // Blows come every 0.22 s, shifted by up to 0.03 s either way. The first starts no earlier
        // than 0.02 s, and the last is over by 1.34 s. The shift is drawn from the same noise as
        // the blows, so changing a blow also moves the later ones.
        double t = 0.05 + i * 0.22 + 0.03 * noise.Next();
        Footfall(b, noise, t, 1.0, 0.5);
        NoiseBurst(b, noise, t + 0.01, 0.15, 0.3, 0.05, 3000.0, 800.0);
    }
    Tone yelp = Voice(500.0, 700.0, 0.25, kVowelA);
    AddTone(b, 0.6, 0.25, yelp);
    return {"Sound\\Mans\\Kelmo\\beating.wav", b.Finish(0.7)};
}

Sound KelmoAngry()
{
    // "Grr-aah!": a shout that rises and falls.
    Buffer b(0.9);
    Tone grr = Voice(110.0, 150.0, 0.5, kVowelA);
    grr.tremoloHz = 30.0;
    grr.tremoloDepth = 0.5;
    AddTone(b, 0.0, 0.25, grr);
    // Starts 0.03 s before the growl ends, so the two run together as one shout.
    Tone aah = Voice(210.0, 150.0, 0.6, kVowelA);
    aah.vibratoHz = 6.0;
    aah.vibratoDepth = 0.03;
    AddTone(b, 0.22, 0.65, aah);
    return {"Sound\\Tricks\\angry.wav", b.Finish(0.75)};
}

Sound PhoneRing()
{
    // Two bursts of a bell rung by a clapper: two tones beating, struck 20 times a second.
    Buffer b(2.0);
    for (double start : {0.0, 1.2})
    {
        // The 40 Hz between the tones makes them beat against each other. The bursts fill 0 to 0.8
        // s and 1.2 to 2.0 s, the end of the buffer.
        for (double f : {440.0, 480.0})
        {
            Tone t;
            t.f0 = t.f1 = f;
            t.amp = 0.4;
            t.attack = 0.005;
            t.release = 0.05;
            t.tremoloHz = 20.0;
            t.tremoloDepth = 0.7;
            t.harmonics = {1.0, 0.4, 0.3, 0.2};
            AddTone(b, start, 0.8, t);
        }
    }
    return {"Sound\\Tricks\\phone_ring.wav", b.Finish(0.7)};
}

Sound GlueSquelch()
{
    Buffer b(0.7);
    Noise noise(31);
    NoiseBurst(b, noise, 0.0, 0.6, 0.6, 0.2, 900.0, 200.0, 0.02);
    // Five bubbles over the wet noise, starting higher each time, from 420 to 660 Hz, and all
    // dropping to 160 Hz.
    for (int i = 0; i < 5; ++i)
    {
        Tone pop;
        pop.f0 = 420.0 + 60.0 * i;
        pop.f1 = 160.0;
        pop.amp = 0.4;
        pop.attack = 0.003;
        pop.release = 0.01;
        pop.decay = 0.03;
        AddTone(b, 0.05 + i * 0.11, 0.07, pop);
    }
    return {"Sound\\Tricks\\glue.wav", b.Finish(0.6)};
}

Sound Sneeze()
{
    // "ah... ah... choo!"
    Buffer b(1.2);
    Noise noise(41);
    Tone ah = Voice(260.0, 330.0, 0.4, kVowelA);
    AddTone(b, 0.0, 0.3, ah);
    // The second breath is higher and louder than the first; a gap of 0.1 s then sets off the
    // burst of the sneeze.
    Tone ah2 = Voice(300.0, 400.0, 0.45, kVowelA);
    AddTone(b, 0.38, 0.32, ah2);
    NoiseBurst(b, noise, 0.8, 0.35, 1.0, 0.09, 7000.0, 2000.0, 0.005);
    return {"Sound\\Tricks\\sneeze.wav", b.Finish(0.7)};
}

Sound Splash()
{
    Buffer b(1.0);
    Noise noise(51);
    NoiseBurst(b, noise, 0.0, 0.9, 1.0, 0.22, 5000.0, 600.0, 0.01);
    for (int i = 0; i < 9; ++i)
    {
        Tone drop;
        // Drops start between 900 and 1900 Hz and chirp upwards. This draw comes before the timing
        // draw below; swapping them would change the sound.
        drop.f0 = 900.0 + 500.0 * (noise.Next() + 1.0);
        drop.f1 = drop.f0 * 1.6;
        drop.amp = 0.2;
        drop.attack = 0.002;
        drop.release = 0.01;
        drop.decay = 0.02;
        AddTone(b, 0.15 + i * 0.08 + 0.03 * noise.Next(), 0.05, drop);
    }
    return {"Sound\\Tricks\\splash.wav", b.Finish(0.7)};
}

Sound WardrobeCreak()
{
    Buffer b(1.0);
    Noise noise(61);
    Creak(b, noise, 0.0, 0.9, 25.0, 70.0, 0.4);
    return {"Sound\\Tricks\\creak.wav", b.Finish(0.6)};
}

Sound Shake()
{
    // A pepper shaker shaken four times.
    Buffer b(0.6);
    Noise noise(81);
    // Strokes of 0.1 s every 0.14 s leave short gaps that keep the shakes apart.
    for (int i = 0; i < 4; ++i)
        NoiseBurst(b, noise, i * 0.14, 0.1, 0.7, 0.03, 9000.0, 6000.0, 0.004);
    return {"Sound\\Tricks\\shake.wav", b.Finish(0.55)};
}

// A quick upward pop; with no decay set, the level holds until the release.
Sound Take()
{
    Buffer b(0.18);
    Tone pop;
    pop.f0 = 420.0;
    pop.f1 = 950.0;
    pop.amp = 0.5;
    pop.attack = 0.003;
    pop.release = 0.03;
    pop.harmonics = {1.0, 0.2};
    AddTone(b, 0.0, 0.16, pop);
    return {"Sound\\Tricks\\take.wav", b.Finish(0.5)};
}

// Two latch clicks, the second stronger, like a bolt turning and then springing back.
Sound Unlock()
{
    Buffer b(0.4);
    Noise noise(71);
    Latch(b, noise, 0.02, 0.8);
    Latch(b, noise, 0.2, 1.0);
    return {"Sound\\Tricks\\unlock.wav", b.Finish(0.6)};
}

using Maker = std::function<Sound()>;

// The one table behind listing, lookup and writing, built on the first call; its order is the
// order of the list and of the files written. The name is given here and again inside the maker,
// and the two must agree, since lookups and file paths use this one while the returned sound
// carries the other.
const std::vector<std::pair<std::string, Maker>>& Makers()
{
    static const std::vector<std::pair<std::string, Maker>> makers = [] {
        std::vector<std::pair<std::string, Maker>> m;
        auto add = [&m](const char* name, Maker make) { m.emplace_back(name, std::move(make)); };
        add("Sound\\click.wav", Click);
        add("Music\\back.wav", BackMusic);
        add("Music\\main.wav", MainMusic);
        add("Sound\\Doors\\wood_open.wav", DoorOpen);
        add("Sound\\Doors\\wood_close.wav", DoorClose);
        // The step cycles of the characters' walk, run and crouch.
        add("Sound\\Mans\\Pilko\\walk.wav", [] { return Steps("Sound\\Mans\\Pilko\\walk.wav", 0.45, 0.55, 0.5, 101); });
        add("Sound\\Mans\\Pilko\\run.wav", [] { return Steps("Sound\\Mans\\Pilko\\run.wav", 0.22, 0.8, 0.7, 102); });
        add("Sound\\Mans\\Pilko\\crouch.wav", [] { return Steps("Sound\\Mans\\Pilko\\crouch.wav", 0.5, 0.25, 0.2, 103); });
        add("Sound\\Mans\\Kelmo\\walk.wav", [] { return Steps("Sound\\Mans\\Kelmo\\walk.wav", 0.5, 0.75, 0.35, 104); });
        add("Sound\\Mans\\Kelmo\\run.wav", [] { return Steps("Sound\\Mans\\Kelmo\\run.wav", 0.24, 0.95, 0.5, 105); });
        add("Sound\\Mans\\Kelmo\\crouch.wav", [] { return Steps("Sound\\Mans\\Kelmo\\crouch.wav", 0.55, 0.35, 0.15, 106); });
        add("Sound\\Mans\\Pilko\\unknown.wav", PilkoUnknown);
        add("Sound\\Mans\\Pilko\\happy.wav", PilkoHappy);
        add("Sound\\Mans\\Pilko\\afraid.wav", PilkoAfraid);
        add("Sound\\Mans\\Kelmo\\unknown.wav", KelmoUnknown);
        add("Sound\\Mans\\Kelmo\\show_kulak.wav", KelmoShowKulak);
        add("Sound\\Mans\\Kelmo\\beating.wav", KelmoBeating);
        add("Sound\\Tricks\\angry.wav", KelmoAngry);
        add("Sound\\Tricks\\phone_ring.wav", PhoneRing);
        add("Sound\\Tricks\\glue.wav", GlueSquelch);
        add("Sound\\Tricks\\sneeze.wav", Sneeze);
        add("Sound\\Tricks\\splash.wav", Splash);
        add("Sound\\Tricks\\creak.wav", WardrobeCreak);
        add("Sound\\Tricks\\shake.wav", Shake);
        add("Sound\\Tricks\\take.wav", Take);
        add("Sound\\Tricks\\unlock.wav", Unlock);
        return m;
    }();
    return makers;
}

std::string ToSlashes(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

}  // namespace

// Reads only the table, so nothing is synthesised. Names keep their backslashes and can be passed
// to MakeSound as they are.
std::vector<std::string> ListSounds()
{
    std::vector<std::string> names;
    for (const auto& entry : Makers())
        names.push_back(entry.first);
    return names;
}

// Needs an exact match, backslashes and case included, and runs only the matching maker. Nothing
// is cached, so each call synthesises the sound again.
Sound MakeSound(const std::string& name)
{
    for (const auto& entry : Makers())
        if (entry.first == name)
            return entry.second();
    throw std::runtime_error("no such sound: " + name);
}

// Builds a 44-byte header followed by the samples. For 100 samples the data is 200 bytes, the RIFF
// size field 236 and the whole file 244.
std::vector<char> EncodeWav(const std::vector<int16_t>& samples, int rate)
{
    std::vector<char> out;
    // Low byte first, as WAV requires, whatever the byte order of the machine.
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    // Copies exactly four characters without a terminator, which is why "fmt " carries a trailing
    // space.
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The size that follows this field: the 36 remaining header bytes plus the data.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // Length of the PCM format fields that follow.
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must change together with it.
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int16_t s : samples)
        put16(static_cast<uint16_t>(s));
    return out;
}

// Files are written as soon as they are made, so after an exception the earlier ones remain on
// disk.
std::vector<std::string> WriteSounds(const std::string& resFolder)
{
    namespace fs = boost::filesystem;
    std::vector<std::string> written;
    for (const auto& entry : Makers())
    {
        Sound sound = entry.second();
        // Forward slashes make the folders separate path parts on every platform; a backslash is
        // an ordinary character in a POSIX file name.
        std::string relative = ToSlashes(entry.first);
        fs::path path = fs::path(resFolder) / relative;
        boost::system::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // A folder that already exists sets no error, so repeated runs pass here and overwrite the
        // old files.
        if (ec)
            throw std::runtime_error("cannot make the folder " + path.parent_path().string() + ": " + ec.message());
        std::vector<char> bytes = EncodeWav(sound.samples);
        std::ofstream file(path.string(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that could not be opened, because writing to it leaves the stream in
        // a failed state.
        if (!file)
            throw std::runtime_error("cannot write " + path.string());
        written.push_back(relative);
    }
    return written;
}

}  // namespace tools::sounds
