/*
 * Builds each movie as a MovieSpec, a drawing callback paired with a synthesised sound track, and
 * writes the results to disk. Makings is the one table tying a name to the function that builds
 * its movie; ListMovies, MakeMovie and WriteMovies all work from it. Sounds are made by adding
 * notes into a Score's sample buffer, at times chosen to match the moments drawn in Scenes.cpp.
 * WriteMovies gives each name a thread of its own, which reports through its own slot in two
 * shared vectors.
 */
#include "tools/movies/Movies.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tools/movies/Scenes.h"

namespace tools::movies {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFrameRate = 25;
constexpr int kSoundRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// The demo's levels: season, level.
const std::vector<std::pair<int, int>> kLevels = {{0, 0}, {0, 1}, {1, 0}};

// ---- A small synthesiser: notes added into a buffer. ----

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

enum class Wave
{
    Sine,
    Square,
    Triangle,
    Noise
};

struct Score
{
    std::vector<float> samples;

    explicit Score(double seconds) : samples(static_cast<size_t>(seconds * kSoundRate), 0.0f) {}

    // A note with a short attack and an exponential fall.
    void Note(double start, double length, double hz, double volume, Wave wave = Wave::Triangle, double decay = 3)
    {
        // The seed restarts with every call, so noise notes repeat one sequence and the sound is
        // the same on each run.
        uint32_t noise = 12345;
        // A negative double has no defined conversion to size_t, so an early start is moved to 0.
        // The loop's test against samples.size() cuts off a note that runs past the end.
        size_t from = static_cast<size_t>(std::max(start, 0.0) * kSoundRate);
        size_t count = static_cast<size_t>(length * kSoundRate);
        for (size_t i = 0; i < count && from + i < samples.size(); ++i)
        {
            double t = double(i) / kSoundRate;
            double phase = std::fmod(t * hz, 1.0);
            double v = 0;
            switch (wave)
            {
            case Wave::Sine: v = std::sin(2 * kPi * phase); break;
            case Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;
            case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
            case Wave::Noise:
                // The generator relies on unsigned arithmetic wrapping at 32 bits; the top 24 bits
                // are then scaled to run from -1 to just under 1.
                noise = noise * 1664525u + 1013904223u;
                v = (noise >> 8) / double(1 << 24) * 2 - 1;
                break;
            }
            // A 10 ms rise from 0, the exponential fall, and a 20 ms ramp back to 0 at the end.
            // Without the two ramps the wave would start and stop abruptly, which is heard as a
            // click.
            double envelope = std::min(t / 0.01, 1.0) * std::exp(-decay * t) * std::min((length - t) / 0.02, 1.0);
            samples[from + i] += static_cast<float>(v * volume * envelope);
        }
    }

    // A melody of semitones (from A4; a value below -99 rests), one per beat.
    void Melody(double start, double beat, const std::vector<int>& notes, double volume, Wave wave, int transpose = 0)
    {
        // An entry takes its beat even when it rests: with a beat of 0.16 the note at index 14
        // starts 2.24 s in.
        for (size_t i = 0; i < notes.size(); ++i)
            if (notes[i] > -99)
                Note(start + i * beat, beat * 0.95, NoteHz(notes[i] + transpose), volume, wave, 2.5);
    }

    // A pitch gliding from one frequency to another: whistles, boings.
    void Glide(double start, double length, double fromHz, double toHz, double volume)
    {
        size_t from = static_cast<size_t>(start * kSoundRate);
        double phase = 0;
        size_t count = static_cast<size_t>(length * kSoundRate);
        for (size_t i = 0; i < count && from + i < samples.size(); ++i)
        {
            double x = double(i) / count;
            // The phase is summed sample by sample because the pitch changes; multiplying the
            // current pitch by the elapsed time would sweep past toHz. Halfway from 300 to 900 Hz,
            // a sample adds 600 / 44100 of a cycle.
            phase += (fromHz + (toHz - fromHz) * x) / kSoundRate;
            double envelope = std::sin(kPi * x);
            samples[from + i] += static_cast<float>(std::sin(2 * kPi * phase) * volume * envelope);
        }
    }

    void FadeOut(double seconds)
    {
        // Call this after the notes are in, as it scales what the buffer already holds. Capping n
        // at the buffer's size keeps the backward index in range.
        size_t n = std::min(samples.size(), static_cast<size_t>(seconds * kSoundRate));
        for (size_t i = 0; i < n; ++i)
            samples[samples.size() - 1 - i] *= float(double(i) / n);
    }
};

std::vector<float> StudioJingle(double length)
{
    Score s(length);
    s.Melody(0.3, 0.15, {-9, -5, -2, 3, 7}, 0.25, Wave::Triangle);
    s.Note(1.2, 1.6, NoteHz(3), 0.2, Wave::Sine, 1.5);
    s.Note(1.2, 1.6, NoteHz(7), 0.15, Wave::Sine, 1.5);
    s.Note(1.2, 1.6, NoteHz(10), 0.12, Wave::Sine, 1.5);
    // Starts at 1.0 s, when DrawStudioLogo begins to grow its fire.
    for (int i = 0; i < 6; ++i)
        s.Note(1.0 + i * 0.09, 0.06, 0, 0.05, Wave::Noise, 20);  // the fire crackles
    s.FadeOut(0.4);
    return s.samples;
}

std::vector<float> PublisherJingle(double length)
{
    Score s(length);
    s.Note(0.2, 2.4, NoteHz(-33), 0.25, Wave::Sine, 0.8);
    s.Note(0.2, 2.4, NoteHz(-26), 0.12, Wave::Sine, 0.8);
    s.Note(1.0, 1.8, NoteHz(15), 0.18, Wave::Sine, 2);
    s.Note(1.3, 1.5, NoteHz(22), 0.12, Wave::Sine, 2);
    s.FadeOut(0.4);
    return s.samples;
}

// A jaunty tune over an oom-pah bass.
std::vector<float> Tune(double length, int transpose, double tempo)
{
    Score s(length);
    // Sixteen entries of one beat last as long as the eight bass notes of two beats, so both parts
    // can restart together on each pass.
    const std::vector<int> melody = {3, 7, 10, 7, 12, 10, 7, 3, 5, 8, 12, 8, 10, -100, 7, -100};
    const std::vector<int> bass = {-21, -14, -21, -14, -16, -9, -16, -9};
    double beat = tempo;
    // At a beat of 0.16 a pass lasts 2.56 s, so a 6 s tune starts passes at 0.1, 2.66 and 5.22.
    // The end of the buffer cuts the last one short.
    for (double at = 0.1; at < length - 0.5; at += beat * melody.size())
    {
        s.Melody(at, beat, melody, 0.18, Wave::Square, transpose);
        s.Melody(at, beat * 2, bass, 0.22, Wave::Triangle, transpose);
        for (size_t i = 0; i < melody.size(); i += 2)
            s.Note(at + i * beat, 0.05, 0, 0.06, Wave::Noise, 40);
    }
    s.FadeOut(0.6);
    return s.samples;
}

std::vector<float> IntroSound(double length)
{
    std::vector<float> tune = Tune(length, 0, 0.16);
    Score s(length);
    // The tune replaces a silent buffer of the same length, and the effects are mixed on top.
    // Their times follow DrawIntro: the door opens from 0.8 to 1.2, the hero rises from 2.6 and
    // the title pops in from 3.6.
    s.samples = tune;
    s.Note(1.0, 0.15, NoteHz(-20), 0.2, Wave::Square, 8);  // the door
    s.Glide(2.7, 0.35, 300, 900, 0.2);                     // the hero pops up
    s.Glide(3.6, 0.5, 200, 1200, 0.22);                    // the title
    return s.samples;
}

std::vector<float> EndSound(double length, int season, int level)
{
    Score s(length);
    s.Melody(0.2, 0.12, {3, 7, 10, 15, 10, 15}, 0.22, Wave::Square, season * 2 + level);
    s.Note(0.95, 1.2, NoteHz(15), 0.18, Wave::Triangle, 1.5);
    s.Note(0.95, 1.2, NoteHz(10), 0.14, Wave::Triangle, 1.5);
    for (int i = 0; i < 8; ++i)
        s.Glide(1.6 + i * 0.3, 0.15, 500, 250, 0.12);  // the neighbour grumbles
    s.FadeOut(0.4);
    return s.samples;
}

MovieSpec Spec(double seconds)
{
    MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.frameRate = kFrameRate;
    // The product is truncated; 4 s gives 100 frames, the last drawn at 3.96 s.
    spec.frames = static_cast<int>(seconds * kFrameRate);
    spec.soundRate = kSoundRate;
    return spec;
}

std::string LevelName(int season, int level, bool end)
{
    return "Video\\Season" + std::to_string(season) + "\\" + std::to_string(level) + (end ? "_end" : "") + ".swf";
}

// A movie of length seconds: its pictures drawn at each frame's time, and
// its sound.
using Drawing = std::function<void(art::CairoCanvas& canvas, double t, double length)>;
MovieSpec Movie(double length, Drawing draw, std::vector<float> sound)
{
    MovieSpec spec = Spec(length);
    // Captured by value because the callback outlives this call, and references to draw and length
    // would dangle.
    spec.draw = [=](art::CairoCanvas& c, int f) { draw(c, double(f) / kFrameRate, length); };
    spec.sound = std::move(sound);
    return spec;
}

// A level's opening or ending.
constexpr double kLevelLength = 4.0;
using LevelDrawing = void (*)(art::CairoCanvas& canvas, double t, double length, int season, int level);
MovieSpec LevelMovie(LevelDrawing draw, int season, int level, std::vector<float> sound)
{
    return Movie(
        kLevelLength, [=](art::CairoCanvas& c, double t, double length) { draw(c, t, length, season, level); },
        std::move(sound));
}

// The maker runs when its movie is asked for, so listing the names synthesises nothing.
struct Making
{
    std::string name;
    std::function<MovieSpec()> make;
};

// Every movie by its name, in the order they are made.
std::vector<Making> Makings()
{
    std::vector<Making> makings = {
        {"Video\\logo_zelt.swf", [] { return Movie(3.0, DrawStudioLogo, StudioJingle(3.0)); }},
        {"Video\\logo_pelumbra.swf", [] { return Movie(3.0, DrawPublisherLogo, PublisherJingle(3.0)); }},
        {"Video\\intro.swf", [] { return Movie(6.0, DrawIntro, IntroSound(6.0)); }},
        {"Video\\credits.swf", [] { return Movie(7.0, DrawCredits, Tune(7.0, -5, 0.2)); }},
    };
    for (auto [season, level] : kLevels)
    {
        // A lambda cannot capture structured bindings before C++20, hence the plain copies.
        const int s = season, l = level;
        makings.push_back({LevelName(s, l, false),
                           [=] { return LevelMovie(DrawLevelIntro, s, l, Tune(kLevelLength, s * 3 + l * 2, 0.14)); }});
        makings.push_back(
            {LevelName(s, l, true), [=] { return LevelMovie(DrawLevelEnd, s, l, EndSound(kLevelLength, s, l)); }});
    }
    return makings;
}

}  // namespace

std::vector<std::string> ListMovies()
{
    std::vector<std::string> names;
    for (const Making& making : Makings())
        names.push_back(making.name);
    return names;
}

MovieSpec MakeMovie(const std::string& name)
{
    for (const Making& making : Makings())
        if (making.name == name)
            return making.make();
    throw std::runtime_error("no movie is made by the name \"" + name + "\"");
}

std::vector<std::string> WriteMovies(const std::string& resFolder)
{
    // One thread per movie: each draws and encodes on its own.
    const std::vector<std::string> names = ListMovies();
    // Sized before the threads start, so no element moves while they run. Each thread writes at
    // its own index, which is why there is no lock.
    std::vector<std::string> written(names.size());
    std::vector<std::string> failures(names.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < names.size(); ++i)
        workers.emplace_back([&, i]() {
            // An exception leaving a thread's function would end the program, so its text is kept
            // for the calling thread.
            try
            {
                std::string relative = names[i];
                std::replace(relative.begin(), relative.end(), '\\', '/');
                WriteSwf(resFolder + "/" + relative, MakeMovie(names[i]));
                written[i] = relative;
            }
            catch (const std::exception& e)
            {
                failures[i] = e.what();
            }
        });
    // The threads refer to the local vectors above, and destroying an unjoined thread ends the
    // program, so the joins come before any throw.
    for (std::thread& worker : workers)
        worker.join();
    // Reports the first failure in list order, not in time. The other movies are not stopped by it
    // and may already be written.
    for (const std::string& failure : failures)
        if (!failure.empty())
            throw std::runtime_error(failure);
    return written;
}

}  // namespace tools::movies
