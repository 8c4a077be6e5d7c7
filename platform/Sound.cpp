#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>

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

// A sound in its own format, as decoded from a file or copied in raw.
struct PcmSound
{
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
    int rate = DefaultRate;
    std::vector<Uint8> bytes;
};

// What a cached sound was made from: the file's name (empty for raw
// samples) and size, a fingerprint of a bounded part of its bytes, how they
// were taken (a file, or raw samples of one format) and, for audio ready for
// the mixer, the rate it was resampled from (0 for the decoded sound itself).
// The name and size are the sound's identity; the fingerprint tells apart
// bytes that a caller changed under the same name. Its cost does not grow
// with the sound's length, so a cached start costs the same for a click and
// for a three-minute track.
struct SoundKey
{
    int kind = 0;  // FileKind, or the raw AilSampleFormat
    std::string name;
    size_t size = 0;
    size_t fingerprint = 0;
    int rate = 0;

    bool operator<(const SoundKey& o) const
    {
        return std::tie(kind, size, fingerprint, rate, name) < std::tie(o.kind, o.size, o.fingerprint, o.rate, o.name);
    }
};

constexpr int FileKind = -1;

// The whole of a short sound; of a longer one its first and last 2 KB (the
// header, the end of the samples) and 16 stretches of 64 bytes between.
size_t Fingerprint(const char* bytes, size_t size)
{
    constexpr size_t Whole = 8192, Ends = 2048, Stretches = 16, Stretch = 64;
    std::hash<std::string_view> hash;
    if (size <= Whole)
        return hash(std::string_view(bytes, size));
    size_t seed = hash(std::string_view(bytes, Ends)) ^ (hash(std::string_view(bytes + size - Ends, Ends)) << 1);
    const size_t step = (size - 2 * Ends - Stretch) / Stretches;
    for (size_t i = 0; i < Stretches; ++i)
        seed = seed * 31 + hash(std::string_view(bytes + Ends + i * step, Stretch));
    return seed;
}

SoundKey KeyOf(int kind, const std::string& name, const void* data, size_t size)
{
    SoundKey key;
    key.kind = kind;
    key.name = name;
    key.size = size;
    key.fingerprint = Fingerprint(static_cast<const char*>(data), size);
    return key;
}

}  // namespace

struct AilSample
{
    int channel = 0;

    // The sound as given, in its own format, shared with the sound cache;
    // played as if it had been recorded at `rate`. Null when empty.
    std::shared_ptr<const PcmSound> source;
    bool cached = false;  // the sound cache knows it by sourceKey
    SoundKey sourceKey;
    // The format AIL_init_sample set for raw samples to come.
    SDL_AudioFormat rawFormat = AUDIO_S16LSB;
    int rawChannels = 2;
    int rawKind = AIL_FORMAT_STEREO_16;
    int rate = DefaultRate;

    float volume = 1.0f;
    float pan = 0.5f;
    int loopCount = 1;

    bool started = false;  // given to the mixer and not ended since
    bool paused = false;
    // The levels last given to the mixer for this channel: the sound manager
    // sets every handle's volume and pan each frame, and each mixer call
    // locks the audio thread.
    int mixedVolume = -1;
    int mixedLeft = -1, mixedRight = -1;

    // What the mixer plays: source converted to the device's format,
    // resampled from `rate`, possibly shared with other handles and the sound
    // cache. Rebuilt at a start when the source or the rate changed.
    std::shared_ptr<const std::vector<Uint8>> mixed;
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

// Decoding a file and resampling it cost about as much as the sound is long
// (a music track: some 200 ms), and the engine starts the same few sounds
// again and again. So decoded sounds, and their audio ready for the mixer at
// each rate asked, are kept here, the least recently used going first once
// they hold more than the limit. A handle keeps what it was given alive
// whether or not the cache still holds it.
class SoundCache
{
public:
    // The decoded sound of key; null with found false when there is none,
    // null with found true when the bytes are not a sound (error says why).
    std::shared_ptr<const PcmSound> FindSource(const SoundKey& key, bool& found, std::string& error)
    {
        Entry* entry = Use(key);
        found = entry != nullptr;
        if (!entry)
            return nullptr;
        error = entry->error;
        return entry->source;
    }
    std::shared_ptr<const std::vector<Uint8>> FindMixed(const SoundKey& key)
    {
        Entry* entry = Use(key);
        return entry ? entry->mixed : nullptr;
    }

    void KeepSource(const SoundKey& key, std::shared_ptr<const PcmSound> source, const std::string& error)
    {
        Entry entry;
        entry.bytes = (source ? source->bytes.size() : 0) + error.size() + EntryOverhead;
        entry.source = std::move(source);
        entry.error = error;
        Keep(key, std::move(entry));
    }
    void KeepMixed(const SoundKey& key, std::shared_ptr<const std::vector<Uint8>> mixed)
    {
        Entry entry;
        entry.bytes = mixed->size() + EntryOverhead;
        entry.mixed = std::move(mixed);
        Keep(key, std::move(entry));
    }

    void SetLimit(size_t bytes)
    {
        limit = bytes;
        Trim();
    }
    void Clear()
    {
        entries.clear();
        order.clear();
        held = 0;
    }

    size_t limit = AIL_SOUND_CACHE_DEFAULT_LIMIT;
    size_t held = 0;
    unsigned decodes = 0;
    unsigned conversions = 0;

private:
    static constexpr size_t EntryOverhead = 256;

    struct Entry
    {
        std::shared_ptr<const PcmSound> source;
        std::shared_ptr<const std::vector<Uint8>> mixed;
        std::string error;
        size_t bytes = 0;
        std::list<SoundKey>::iterator use;
    };

    Entry* Use(const SoundKey& key)
    {
        auto it = entries.find(key);
        if (it == entries.end())
            return nullptr;
        order.splice(order.begin(), order, it->second.use);
        return &it->second;
    }

    // What is larger than the whole limit is not kept at all.
    void Keep(const SoundKey& key, Entry entry)
    {
        if (entries.count(key) || entry.bytes > limit)
            return;
        order.push_front(key);
        entry.use = order.begin();
        held += entry.bytes;
        entries.emplace(key, std::move(entry));
        Trim();
    }

    void Trim()
    {
        while (held > limit && !order.empty())
        {
            auto it = entries.find(order.back());
            held -= it->second.bytes;
            entries.erase(it);
            order.pop_back();
        }
    }

    std::map<SoundKey, Entry> entries;
    std::list<SoundKey> order;  // most recently used first
};

SoundCache soundCache;

void DropChunk(AilSample& s)
{
    s.mixed.reset();
    s.chunk.abuf = nullptr;
    s.chunk.alen = 0;
    s.chunkStale = true;
}

void ResetSample(AilSample& s)
{
    s.source.reset();
    s.cached = false;
    s.volume = 1.0f;
    s.pan = 0.5f;
    s.loopCount = 1;
    DropChunk(s);
}

// Halts the channel so that the mixer lets go of the chunk's buffer.
void Halt(AilSample& s)
{
    Mix_HaltChannel(s.channel);
    s.started = false;
    s.paused = false;
}

// A start sets it anew (force), since the channel may have been the mixer's
// for another sound since.
void ApplyVolume(AilSample& s, bool force = false)
{
    const int volume = static_cast<int>(std::lround(s.volume * MIX_MAX_VOLUME));
    if (!force && volume == s.mixedVolume)
        return;
    Mix_Volume(s.channel, volume);
    s.mixedVolume = volume;
}

// Pan 0.5 keeps both sides at full level; towards a side the other one fades
// out linearly. A start sets it anew (force): finishing or halting a channel
// drops its effects, panning among them.
void ApplyPanning(AilSample& s, bool force = false)
{
    const int left = static_cast<int>(std::lround(std::min(1.0f, 2.0f * (1.0f - s.pan)) * 255));
    const int right = static_cast<int>(std::lround(std::min(1.0f, 2.0f * s.pan) * 255));
    if (!force && left == s.mixedLeft && right == s.mixedRight)
        return;
    Mix_SetPanning(s.channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    s.mixedLeft = left;
    s.mixedRight = right;
}

// The source converted to the device's format, resampled from rate; empty
// when that fails.
std::shared_ptr<const std::vector<Uint8>> Convert(const PcmSound& source, int rate)
{
    auto converted = std::make_shared<std::vector<Uint8>>();
    const AilDriver& d = *openDriver;
    // NOTE: one-shot conversion rather than SDL_AudioStream: in SDL 2.26 a
    // flushed stream that resamples drops the last ~23 ms.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, static_cast<Uint8>(source.channels), rate, d.format,
                          static_cast<Uint8>(d.channels), d.frequency) < 0)
    {
        Fail("cannot convert", SDL_GetError());
        return converted;
    }
    ++soundCache.conversions;
    cvt.len = static_cast<int>(source.bytes.size());
    converted->resize(source.bytes.size() * static_cast<size_t>(cvt.len_mult));
    std::copy(source.bytes.begin(), source.bytes.end(), converted->begin());
    cvt.buf = converted->data();
    if (SDL_ConvertAudio(&cvt) == 0)
    {
        converted->resize(static_cast<size_t>(cvt.len_cvt));
    }
    else
    {
        Fail("cannot convert", SDL_GetError());
        converted->clear();
    }
    return converted;
}

void BuildChunk(AilSample& s)
{
    if (!s.chunkStale && s.chunkRate == s.rate)
        return;
    DropChunk(s);
    const AilDriver& d = *openDriver;
    if (s.source && !s.source->bytes.empty() && s.source->bytes.size() <= INT_MAX)
    {
        const PcmSound& source = *s.source;
        if (source.format == d.format && source.channels == d.channels && s.rate == d.frequency)
        {
            // Already as the mixer wants it: the source itself.
            s.mixed = std::shared_ptr<const std::vector<Uint8>>(s.source, &source.bytes);
        }
        else
        {
            SoundKey key = s.sourceKey;
            key.rate = s.rate;
            if (s.cached)
                s.mixed = soundCache.FindMixed(key);
            if (!s.mixed)
            {
                s.mixed = Convert(source, s.rate);
                if (s.cached && !s.mixed->empty())
                    soundCache.KeepMixed(key, s.mixed);
            }
        }
    }
    if (s.mixed)
    {
        // The mixer only reads the buffer.
        s.chunk.abuf = const_cast<Uint8*>(s.mixed->data());
        s.chunk.alen = static_cast<Uint32>(s.mixed->size());
    }
    s.chunk.allocated = 0;
    s.chunk.volume = MIX_MAX_VOLUME;
    s.chunkStale = false;
    s.chunkRate = s.rate;
}

// The sound encoded in data, decoded; null when it is not one (error says
// why). SDL's own WAV reader keeps the file's rate; SDL_mixer's other
// decoders answer audio already at the device's rate, which is then its own
// rate.
std::shared_ptr<const PcmSound> Decode(const void* data, size_t size, std::string& error)
{
    ++soundCache.decodes;
    auto sound = std::make_shared<PcmSound>();
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &wavFormat, &buffer, &length))
    {
        sound->format = wavFormat.format;
        sound->channels = wavFormat.channels;
        sound->rate = wavFormat.freq;
        sound->bytes.assign(buffer, buffer + length);
        SDL_FreeWAV(buffer);
    }
    else if (Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1))
    {
        sound->format = openDriver->format;
        sound->channels = openDriver->channels;
        sound->rate = openDriver->frequency;
        sound->bytes.assign(decoded->abuf, decoded->abuf + decoded->alen);
        Mix_FreeChunk(decoded);
    }
    else
    {
        const char* why = Mix_GetError();
        error = why ? why : "";
        return nullptr;
    }
    int frame = BytesPerFrame(sound->format, sound->channels);
    if (frame > 0)
        sound->bytes.resize(sound->bytes.size() / static_cast<size_t>(frame) * static_cast<size_t>(frame));
    return sound;
}

void Play(AilSample& s)
{
    bool pause = s.paused;
    s.started = false;
    s.paused = false;
    if (s.chunk.alen == 0)
        return;
    ApplyVolume(s, true);
    if (Mix_PlayChannel(s.channel, &s.chunk, s.loopCount == 0 ? -1 : s.loopCount - 1) < 0)
    {
        Fail("cannot play", Mix_GetError());
        return;
    }
    s.started = true;
    ApplyPanning(s, true);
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

    const SoundKey key = KeyOf(FileKind, name, data, size);
    bool found = false;
    std::string error;
    std::shared_ptr<const PcmSound> sound = soundCache.FindSource(key, found, error);
    if (!found)
    {
        sound = Decode(data, size, error);
        soundCache.KeepSource(key, sound, error);
    }
    if (!sound)
    {
        lastError = "cannot decode " + name;
        if (!error.empty())
            lastError += ": " + error;
        return 0;
    }
    sample->source = std::move(sound);
    sample->cached = true;
    sample->sourceKey = key;
    sample->rate = sample->source->rate;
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
    sample->rawKind = format & (SixteenBit | Stereo);
    sample->rawFormat = (format & SixteenBit) ? AUDIO_S16LSB : AUDIO_U8;
    sample->rawChannels = (format & Stereo) ? 2 : 1;
    sample->rate = DefaultRate;
}

void AIL_set_sample_address(AilSample* sample, const void* data, size_t size)
{
    if (!sample)
        return;
    Halt(*sample);
    DropChunk(*sample);
    sample->source.reset();
    sample->cached = false;
    size_t frame = static_cast<size_t>(BytesPerFrame(sample->rawFormat, sample->rawChannels));
    size_t whole = data ? size / frame * frame : 0;
    if (whole == 0)
        return;
    const SoundKey key = KeyOf(sample->rawKind, std::string(), data, whole);
    bool found = false;
    std::string error;
    std::shared_ptr<const PcmSound> sound = soundCache.FindSource(key, found, error);
    if (!sound)
    {
        auto copied = std::make_shared<PcmSound>();
        copied->format = sample->rawFormat;
        copied->channels = sample->rawChannels;
        copied->rate = DefaultRate;
        const auto* bytes = static_cast<const Uint8*>(data);
        copied->bytes.assign(bytes, bytes + whole);
        sound = copied;
        soundCache.KeepSource(key, sound, "");
    }
    sample->source = std::move(sound);
    sample->cached = true;
    sample->sourceKey = key;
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
    // The next device may have another format.
    soundCache.Clear();
}

AilSoundCacheInfo AIL_sound_cache_info()
{
    return AilSoundCacheInfo{soundCache.held, soundCache.limit, soundCache.decodes, soundCache.conversions};
}

void AIL_set_sound_cache_limit(size_t bytes) { soundCache.SetLimit(bytes); }
