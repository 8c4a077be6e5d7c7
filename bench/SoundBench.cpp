// Starting a long sound through the sound manager: the first start decodes
// and resamples the file, a start again finds both in the sound cache.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/media/SoundManager.h"
#include "tests/platform/WavBytes.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const Track = "Music\\long.wav";

struct SoundFixture
{
    SoundFixture()
    {
        // No sound card needed: the dummy driver mixes in real time.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Three minutes of stereo at 22050 Hz, as the music tracks are.
        dir.Write(Track, testsupport::WavBytes(22050, 2, 180000));
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        sound.Init();
        sound.Load(Track);
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    SoundManager sound;
};

SoundFixture& Sound()
{
    static SoundFixture fixture;
    return fixture;
}

void StartTrack(benchmark::State& state, bool emptyCacheFirst)
{
    SoundFixture& f = Sound();
    if (!f.sound.IsEnabled())
    {
        state.SkipWithError("no audio driver");
        return;
    }
    for (auto _ : state)
    {
        if (emptyCacheFirst)
        {
            state.PauseTiming();
            AIL_set_sound_cache_limit(0);
            AIL_set_sound_cache_limit(AIL_SOUND_CACHE_DEFAULT_LIMIT);
            state.ResumeTiming();
        }
        int handle = f.sound.PlaySound(Track);
        benchmark::DoNotOptimize(handle);
        state.PauseTiming();
        f.sound.StopSound(handle);
        state.ResumeTiming();
    }
}

void BM_SoundFirstStart(benchmark::State& state) { StartTrack(state, true); }
void BM_SoundCachedStart(benchmark::State& state) { StartTrack(state, false); }

BENCHMARK(BM_SoundFirstStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundCachedStart)->Unit(benchmark::kMicrosecond);

}  // namespace
