#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/FileSystem.h"

namespace {

constexpr int MaxSampleHandles = 32;
constexpr int DefaultRate = 44100;
// Frames per mixing buffer: about 23 ms at 44100 Hz.
constexpr int MixBufferFrames = 1024;

std::string lastError;

void Fail(const std::string& what, const char* sdlError)
{
    lastError = what;
    if (sdlError && *sdlError)
        lastError += std::string(": ") + sdlError;
}

int BytesPerFrame(SDL_AudioFormat format, int channels)
{
    return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

}  // namespace

struct AilSample
{
    int channel = 0;

    // The sound as given, in its own format; played as if it had been
    // recorded at `rate`.
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
    std::vector<Uint8> data;
    int rate = DefaultRate;

    float volume = 1.0f;
    float pan = 0.5f;
    int loopCount = 1;

    bool started = false;  // given to the mixer and not ended since
    bool paused = false;

    // What the mixer plays: data converted to the device's format, resampled
    // from `rate`. Rebuilt at a start when the data or the rate changed.
    std::vector<Uint8> chunkData;
    Mix_Chunk chunk{};
    bool chunkStale = true;
    int chunkRate = 0;
};

struct AilDriver
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<std::unique_ptr<AilSample>> samples;
};

namespace {

// Owned until AIL_shutdown; deliberately never destroyed at exit, when the
// audio thread may still be mixing.
AilDriver* openDriver = nullptr;

void ResetSample(AilSample& s)
{
    s.data.clear();
    s.volume = 1.0f;
    s.pan = 0.5f;
    s.loopCount = 1;
    s.chunkStale = true;
}

// Halts the channel so that the mixer lets go of the chunk's buffer.
void Halt(AilSample& s)
{
    Mix_HaltChannel(s.channel);
    s.started = false;
    s.paused = false;
}

void ApplyVolume(const AilSample& s)
{
    Mix_Volume(s.channel, static_cast<int>(std::lround(s.volume * MIX_MAX_VOLUME)));
}

// Pan 0.5 keeps both sides at full level; towards a side the other one fades
// out linearly.
void ApplyPanning(const AilSample& s)
{
    float left = std::min(1.0f, 2.0f * (1.0f - s.pan));
    float right = std::min(1.0f, 2.0f * s.pan);
    Mix_SetPanning(s.channel, static_cast<Uint8>(std::lround(left * 255)),
                   static_cast<Uint8>(std::lround(right * 255)));
}

void BuildChunk(AilSample& s)
{
    if (!s.chunkStale && s.chunkRate == s.rate)
        return;
    s.chunkData.clear();
    const AilDriver& d = *openDriver;
    if (!s.data.empty() && s.data.size() <= INT_MAX)
    {
        if (s.format == d.format && s.channels == d.channels && s.rate == d.frequency)
        {
            s.chunkData = s.data;
        }
        else
        {
            // NOTE: one-shot conversion rather than SDL_AudioStream: in SDL
            // 2.26 a flushed stream that resamples drops the last ~23 ms.
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, s.format, static_cast<Uint8>(s.channels), s.rate, d.format,
                                  static_cast<Uint8>(d.channels), d.frequency) < 0)
            {
                Fail("cannot convert", SDL_GetError());
            }
            else
            {
                cvt.len = static_cast<int>(s.data.size());
                s.chunkData.resize(s.data.size() * static_cast<size_t>(cvt.len_mult));
                std::copy(s.data.begin(), s.data.end(), s.chunkData.begin());
                cvt.buf = s.chunkData.data();
                if (SDL_ConvertAudio(&cvt) == 0)
                {
                    s.chunkData.resize(static_cast<size_t>(cvt.len_cvt));
                }
                else
                {
                    Fail("cannot convert", SDL_GetError());
                    s.chunkData.clear();
                }
            }
        }
    }
    s.chunk.allocated = 0;
    s.chunk.abuf = s.chunkData.data();
    s.chunk.alen = static_cast<Uint32>(s.chunkData.size());
    s.chunk.volume = MIX_MAX_VOLUME;
    s.chunkStale = false;
    s.chunkRate = s.rate;
}

void Play(AilSample& s)
{
    bool pause = s.paused;
    s.started = false;
    s.paused = false;
    if (s.chunk.alen == 0)
        return;
    ApplyVolume(s);
    if (Mix_PlayChannel(s.channel, &s.chunk, s.loopCount == 0 ? -1 : s.loopCount - 1) < 0)
    {
        Fail("cannot play", Mix_GetError());
        return;
    }
    s.started = true;
    // Finishing or halting a channel drops its effects, panning among them.
    ApplyPanning(s);
    if (pause)
    {
        Mix_Pause(s.channel);
        s.paused = true;
    }
}

}  // namespace

bool AIL_startup() { return true; }

void AIL_set_redist_directory(const char*) {}

AilDriver* AIL_open_digital_driver(int frequency, int bits, int channels, unsigned)
{
    if (openDriver)
        return openDriver;
    if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || frequency <= 0)
    {
        lastError = "unsupported output format";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Fail("no audio", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(frequency, bits == 8 ? AUDIO_U8 : AUDIO_S16SYS, channels, MixBufferFrames) != 0)
    {
        Fail("cannot open the audio device", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(MaxSampleHandles);
    openDriver = new AilDriver;
    // The device may differ from what was asked (frequency, channels).
    Mix_QuerySpec(&openDriver->frequency, &openDriver->format, &openDriver->channels);
    return openDriver;
}

std::string AIL_last_error() { return lastError; }

AilSample* AIL_allocate_sample_handle(AilDriver* driver)
{
    if (!driver || driver != openDriver || driver->samples.size() >= MaxSampleHandles)
        return nullptr;
    auto sample = std::make_unique<AilSample>();
    sample->channel = static_cast<int>(driver->samples.size());
    driver->samples.push_back(std::move(sample));
    return driver->samples.back().get();
}

std::vector<unsigned char> AIL_file_read(const std::string& fileName)
{
    FILE* file = platform::OpenFile(fileName, "rb");
    if (!file)
        return {};
    std::vector<unsigned char> bytes(sizeof(std::uint32_t));
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    size_t size = bytes.size() - sizeof(std::uint32_t);
    if (failed || size > UINT32_MAX)
        return {};
    auto size32 = static_cast<std::uint32_t>(size);
    std::memcpy(bytes.data(), &size32, sizeof size32);
    return bytes;
}

int AIL_set_named_sample_file(AilSample* sample, const std::string& name, const void* data, size_t size)
{
    if (!sample || !openDriver)
        return 0;
    Halt(*sample);
    ResetSample(*sample);
    if (!data || size == 0 || size > INT_MAX)
    {
        lastError = "cannot decode " + name + ": no data";
        return 0;
    }

    // SDL's own WAV reader keeps the file's rate; SDL_mixer's other decoders
    // answer audio already at the device's rate, which is then its own rate.
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &wavFormat, &buffer, &length))
    {
        sample->format = wavFormat.format;
        sample->channels = wavFormat.channels;
        sample->rate = wavFormat.freq;
        sample->data.assign(buffer, buffer + length);
        SDL_FreeWAV(buffer);
    }
    else if (Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1))
    {
        sample->format = openDriver->format;
        sample->channels = openDriver->channels;
        sample->rate = openDriver->frequency;
        sample->data.assign(decoded->abuf, decoded->abuf + decoded->alen);
        Mix_FreeChunk(decoded);
    }
    else
    {
        Fail("cannot decode " + name, Mix_GetError());
        return 0;
    }
    int frame = BytesPerFrame(sample->format, sample->channels);
    if (frame > 0)
        sample->data.resize(sample->data.size() / static_cast<size_t>(frame) * static_cast<size_t>(frame));
    return 1;
}

void AIL_init_sample(AilSample* sample, int format, unsigned)
{
    if (!sample)
        return;
    Halt(*sample);
    ResetSample(*sample);
    constexpr int SixteenBit = 1;
    constexpr int Stereo = 2;
    sample->format = (format & SixteenBit) ? AUDIO_S16LSB : AUDIO_U8;
    sample->channels = (format & Stereo) ? 2 : 1;
    sample->rate = DefaultRate;
}

void AIL_set_sample_address(AilSample* sample, const void* data, size_t size)
{
    if (!sample)
        return;
    Halt(*sample);
    size_t frame = static_cast<size_t>(BytesPerFrame(sample->format, sample->channels));
    const auto* bytes = static_cast<const Uint8*>(data);
    sample->data.assign(bytes, bytes + (data ? size / frame * frame : 0));
    sample->chunkStale = true;
}

int AIL_sample_status(AilSample* sample)
{
    if (!sample || !sample->started)
        return AIL_SAMPLE_DONE;
    if (sample->paused)
        return AIL_SAMPLE_STOPPED;
    // A paused channel counts as playing in SDL_mixer, so pausing is tracked
    // here and only a channel we did not pause can have played out.
    if (!Mix_Playing(sample->channel))
    {
        sample->started = false;
        return AIL_SAMPLE_DONE;
    }
    return AIL_SAMPLE_PLAYING;
}

void AIL_sample_volume_pan(AilSample* sample, float* volume, float* pan)
{
    if (volume)
        *volume = sample ? sample->volume : 0.0f;
    if (pan)
        *pan = sample ? sample->pan : 0.5f;
}

void AIL_set_sample_volume_pan(AilSample* sample, float volume, float pan)
{
    if (!sample)
        return;
    sample->volume = std::clamp(volume, 0.0f, 1.0f);
    sample->pan = std::clamp(pan, 0.0f, 1.0f);
    ApplyVolume(*sample);
    if (sample->started)
        ApplyPanning(*sample);
}

int AIL_sample_playback_rate(AilSample* sample) { return sample ? sample->rate : 0; }

void AIL_set_sample_playback_rate(AilSample* sample, int rate)
{
    if (sample && rate > 0)
        sample->rate = rate;
}

int AIL_sample_loop_count(AilSample* sample) { return sample ? sample->loopCount : 0; }

void AIL_set_sample_loop_count(AilSample* sample, int count)
{
    if (!sample || count < 0 || count == sample->loopCount)
        return;
    sample->loopCount = count;
    if (AIL_sample_status(sample) != AIL_SAMPLE_DONE)
        Play(*sample);
}

void AIL_start_sample(AilSample* sample)
{
    if (!sample || !openDriver)
        return;
    Halt(*sample);
    BuildChunk(*sample);
    Play(*sample);
}

void AIL_end_sample(AilSample* sample)
{
    if (sample)
        Halt(*sample);
}

void AIL_stop_sample(AilSample* sample)
{
    if (AIL_sample_status(sample) != AIL_SAMPLE_PLAYING)
        return;
    Mix_Pause(sample->channel);
    sample->paused = true;
}

void AIL_resume_sample(AilSample* sample)
{
    if (AIL_sample_status(sample) != AIL_SAMPLE_STOPPED)
        return;
    Mix_Resume(sample->channel);
    sample->paused = false;
}

int AIL_sample_ms_length(AilSample* sample)
{
    if (!sample || !openDriver || sample->chunkStale)
        return 0;
    int frame = BytesPerFrame(openDriver->format, openDriver->channels);
    double frames = static_cast<double>(sample->chunk.alen) / frame;
    return static_cast<int>(std::lround(frames * 1000.0 / openDriver->frequency));
}

void AIL_shutdown()
{
    if (!openDriver)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete openDriver;
    openDriver = nullptr;
}
