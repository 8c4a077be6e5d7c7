/*
 * Builds a PCM WAV file in a string: the header first, with its sizes worked out from the frame
 * count, then the interleaved samples.
 */
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A PCM WAV file of 16-bit samples holding a quiet square wave.
inline std::string WavBytes(int rate, int channels, int milliseconds)
{
    auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [](std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    // Taken in 64 bits because 44100 Hz for 60000 ms gives 2646000000, too much for an int. A part
    // frame is dropped.
    std::uint32_t frames = static_cast<std::uint32_t>(static_cast<long long>(rate) * milliseconds / 1000);
    std::uint32_t dataSize = frames * static_cast<std::uint32_t>(channels) * 2;
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36.
    put32(s, 36 + dataSize);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, static_cast<std::uint16_t>(channels));
    put32(s, static_cast<std::uint32_t>(rate));
    put32(s, static_cast<std::uint32_t>(rate * channels * 2));
    put16(s, static_cast<std::uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataSize);
    // The sign flips every 50 frames.
    for (std::uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            put16(s, static_cast<std::uint16_t>((f / 50) % 2 ? 1000 : -1000));
    return s;
}

}  // namespace testsupport
