#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::sounds {

// Rate of every generated sound: mono, 16-bit.
constexpr int kRate = 22050;

// One generated sound: its path below the "res_" folder, with backslashes as
// the game names it ("Sound\click.wav"), and its samples.
struct Sound
{
    std::string name;
    std::vector<int16_t> samples;
};

// The names of every sound the generator makes, in the order it makes them.
std::vector<std::string> ListSounds();

// Synthesises the sound of that name; throws std::runtime_error for a name
// the generator does not know.
Sound MakeSound(const std::string& name);

// The bytes of a 16-bit mono PCM WAV file of the samples.
std::vector<char> EncodeWav(const std::vector<int16_t>& samples, int rate = kRate);

// Writes every sound below resFolder (the runtime's "res_" folder), making
// folders on the way. Returns the paths written, relative to resFolder, with
// forward slashes; throws std::runtime_error on a failure.
std::vector<std::string> WriteSounds(const std::string& resFolder);

}  // namespace tools::sounds
