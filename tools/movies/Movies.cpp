#include "tools/movies/Movies.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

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
        uint32_t noise = 12345;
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
                noise = noise * 1664525u + 1013904223u;
                v = (noise >> 8) / double(1 << 24) * 2 - 1;
                break;
            }
            double envelope = std::min(t / 0.01, 1.0) * std::exp(-decay * t) * std::min((length - t) / 0.02, 1.0);
            samples[from + i] += static_cast<float>(v * volume * envelope);
        }
    }

    // A melody of semitones (from A4; a value below -99 rests), one per beat.
    void Melody(double start, double beat, const std::vector<int>& notes, double volume, Wave wave, int transpose = 0)
    {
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
            phase += (fromHz + (toHz - fromHz) * x) / kSoundRate;
            double envelope = std::sin(kPi * x);
            samples[from + i] += static_cast<float>(std::sin(2 * kPi * phase) * volume * envelope);
        }
    }

    void FadeOut(double seconds)
    {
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
    const std::vector<int> melody = {3, 7, 10, 7, 12, 10, 7, 3, 5, 8, 12, 8, 10, -100, 7, -100};
    const std::vector<int> bass = {-21, -14, -21, -14, -16, -9, -16, -9};
    double beat = tempo;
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
    spec.frames = static_cast<int>(seconds * kFrameRate);
    spec.soundRate = kSoundRate;
    return spec;
}

std::string LevelName(int season, int level, bool end)
{
    return "Video\\Season" + std::to_string(season) + "\\" + std::to_string(level) + (end ? "_end" : "") + ".swf";
}

}  // namespace

std::vector<std::string> ListMovies()
{
    std::vector<std::string> names = {"Video\\logo_zelt.swf", "Video\\logo_pelumbra.swf", "Video\\intro.swf",
                                      "Video\\credits.swf"};
    for (auto [season, level] : kLevels)
    {
        names.push_back(LevelName(season, level, false));
        names.push_back(LevelName(season, level, true));
    }
    return names;
}

MovieSpec MakeMovie(const std::string& name)
{
    auto frameTime = [](int frame) { return double(frame) / kFrameRate; };
    if (name == "Video\\logo_zelt.swf")
    {
        MovieSpec spec = Spec(3.0);
        double length = 3.0;
        spec.draw = [=](art::CairoCanvas& c, int f) { DrawStudioLogo(c, frameTime(f), length); };
        spec.sound = StudioJingle(length);
        return spec;
    }
    if (name == "Video\\logo_pelumbra.swf")
    {
        MovieSpec spec = Spec(3.0);
        double length = 3.0;
        spec.draw = [=](art::CairoCanvas& c, int f) { DrawPublisherLogo(c, frameTime(f), length); };
        spec.sound = PublisherJingle(length);
        return spec;
    }
    if (name == "Video\\intro.swf")
    {
        double length = 6.0;
        MovieSpec spec = Spec(length);
        spec.draw = [=](art::CairoCanvas& c, int f) { DrawIntro(c, frameTime(f), length); };
        spec.sound = IntroSound(length);
        return spec;
    }
    if (name == "Video\\credits.swf")
    {
        double length = 7.0;
        MovieSpec spec = Spec(length);
        spec.draw = [=](art::CairoCanvas& c, int f) { DrawCredits(c, frameTime(f), length); };
        spec.sound = Tune(length, -5, 0.2);
        return spec;
    }
    for (auto [season, level] : kLevels)
    {
        if (name == LevelName(season, level, false))
        {
            double length = 4.0;
            MovieSpec spec = Spec(length);
            int s = season, l = level;
            spec.draw = [=](art::CairoCanvas& c, int f) { DrawLevelIntro(c, frameTime(f), length, s, l); };
            spec.sound = Tune(length, season * 3 + level * 2, 0.14);
            return spec;
        }
        if (name == LevelName(season, level, true))
        {
            double length = 4.0;
            MovieSpec spec = Spec(length);
            int s = season, l = level;
            spec.draw = [=](art::CairoCanvas& c, int f) { DrawLevelEnd(c, frameTime(f), length, s, l); };
            spec.sound = EndSound(length, season, level);
            return spec;
        }
    }
    throw std::runtime_error("no movie is made by the name \"" + name + "\"");
}

std::vector<std::string> WriteMovies(const std::string& resFolder)
{
    // One thread per movie: each draws and encodes on its own.
    const std::vector<std::string> names = ListMovies();
    std::vector<std::string> written(names.size());
    std::vector<std::string> failures(names.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < names.size(); ++i)
        workers.emplace_back([&, i]() {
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
    for (std::thread& worker : workers)
        worker.join();
    for (const std::string& failure : failures)
        if (!failure.empty())
            throw std::runtime_error(failure);
    return written;
}

}  // namespace tools::movies
