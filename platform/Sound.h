#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The sound library the sound manager is written against, on SDL2_mixer: one
// digital driver (the audio device) and up to 32 sample handles, each playing
// on its own mixer channel. Only the window thread calls these.

struct AilDriver;
struct AilSample;

// What AIL_sample_status answers.
enum AilSampleStatus
{
    AIL_SAMPLE_DONE = 2,     // free: never started, ended, or played out
    AIL_SAMPLE_PLAYING = 4,
    AIL_SAMPLE_STOPPED = 8,  // paused by AIL_stop_sample
};

// Raw sample formats for AIL_init_sample: bit 0 is 16-bit, bit 1 is stereo.
enum AilSampleFormat
{
    AIL_FORMAT_MONO_8 = 0,
    AIL_FORMAT_MONO_16 = 1,
    AIL_FORMAT_STEREO_8 = 2,
    AIL_FORMAT_STEREO_16 = 3,
};

// Nothing to prepare on SDL: the device opens with the driver. Always true.
bool AIL_startup();

// SDL_mixer's decoders are linked in, so there is no plug-in folder to use.
void AIL_set_redist_directory(const char* directory);

// Opens the audio device (SDL audio and SDL_mixer) for frequency Hz, bits 8
// or 16, channels 1 or 2; flags are unused. Null when there is no device.
// Opening again while open answers the same driver.
AilDriver* AIL_open_digital_driver(int frequency, int bits, int channels, unsigned flags);

// SDL's text for the last failure of this library.
std::string AIL_last_error();

// A new handle on its own mixer channel, done, volume 1, pan 0.5, played
// once; null when all 32 channels are taken.
AilSample* AIL_allocate_sample_handle(AilDriver* driver);

// The whole file (name may use '\'), as a 32-bit size in native byte order
// followed by the bytes; empty when the file cannot be read.
std::vector<unsigned char> AIL_file_read(const std::string& fileName);

// Gives the handle the sound encoded in data (WAV, or any format SDL_mixer
// decodes), with the file's own rate, volume 1, pan 0.5 and one play. A
// playing handle is ended first. 0 when the data is not a sound it can
// decode; the handle then holds nothing. The name names the sound in the
// error and in the sound cache (below); the data is not kept.
int AIL_set_named_sample_file(AilSample* sample, const std::string& name, const void* data,
                              size_t size);

// Empties the handle for raw data of format (AilSampleFormat), rate 44100,
// volume 1, pan 0.5 and one play; flags are unused. AIL_set_sample_address
// then copies the samples in (whole frames only).
void AIL_init_sample(AilSample* sample, int format, unsigned flags);
void AIL_set_sample_address(AilSample* sample, const void* data, size_t size);

int AIL_sample_status(AilSample* sample);

// Volume 0..1 and pan 0 (left) .. 1 (right); values are clamped to 0..1 and
// reach a playing channel at once.
void AIL_sample_volume_pan(AilSample* sample, float* volume, float* pan);
void AIL_set_sample_volume_pan(AilSample* sample, float volume, float pan);

// Samples per second that the sound is played at; a rate other than the
// sound's own changes its speed and pitch. A change applies at the next start.
int AIL_sample_playback_rate(AilSample* sample);
void AIL_set_sample_playback_rate(AilSample* sample, int rate);

// Times the sound plays, 0 without end. SDL_mixer fixes the loops of a
// channel when it starts, so a change on a started handle restarts its sound
// from the beginning (the engine sets it right after the start).
int AIL_sample_loop_count(AilSample* sample);
void AIL_set_sample_loop_count(AilSample* sample, int count);

// Plays from the beginning. A handle with no sound stays done.
void AIL_start_sample(AilSample* sample);
// Ends playback; the handle is done (free) again.
void AIL_end_sample(AilSample* sample);
// Pauses a playing handle (stopped) and resumes a stopped one.
void AIL_stop_sample(AilSample* sample);
void AIL_resume_sample(AilSample* sample);

// Milliseconds of audio the last start put on the channel, at its rate and
// for one play; 0 before a start.
int AIL_sample_ms_length(AilSample* sample);

// Ends every sound, frees every handle and closes the device; every handle
// and the driver become invalid; the sound cache is emptied. The game never
// calls it; tests do, so that each begins with a closed device.
void AIL_shutdown();

// Decoded sounds, and their audio resampled for the device at each rate a
// start asked for, are kept between starts, found again by the file's name
// and size (raw samples by their format and size) and a fingerprint of a
// bounded part of the bytes, so that starting a sound again costs no
// decoding, no resampling and no pass over its samples. What the cache holds stays within its limit, the least
// recently used going first; a handle keeps its own sound alive regardless.
constexpr size_t AIL_SOUND_CACHE_DEFAULT_LIMIT = 64u << 20;

struct AilSoundCacheInfo
{
    size_t bytes;          // held by the cache now
    size_t limit;
    unsigned decodes;      // files decoded since the start of the run
    unsigned conversions;  // sounds resampled for the device since then
};
AilSoundCacheInfo AIL_sound_cache_info();
// Trims at once; 0 keeps nothing.
void AIL_set_sound_cache_limit(size_t bytes);
