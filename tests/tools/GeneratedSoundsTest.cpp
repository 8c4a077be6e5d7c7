/*
 * Checks the generated sounds from three sides: names wanted by the game data or the program must
 * be on the generators' list, the written files must be well-formed WAV, and step sounds must have
 * the right rhythm. A small WAV reader defined here parses the files, so the writer is not tested
 * with its own code. The rhythm test works on samples in memory and needs no files.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/sounds/Sounds.h"

namespace fs = boost::filesystem;

namespace {

// Look at valid before using the samples; when it is false, problem tells why the file was
// refused.
struct Wav
{
    bool valid = false;
    std::string problem;
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Joins four bytes, lowest first: 24 08 00 00 gives 0x0824, or 2084. The casts to unsigned char
// stop bytes of 0x80 and above from being sign-extended into the higher bits. The caller must make
// sure that at + 3 is inside the string.
uint32_t Le32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t Le16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Reads a PCM WAV file chunk by chunk, as a player would.
Wav ReadWav(const std::string& path)
{
    Wav w;
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    {
        w.problem = "no RIFF WAVE header";
        return w;
    }
    // The RIFF size leaves out the 8 bytes of the tag and of the size field itself, so a file of
    // 1044 bytes stores 1036.
    if (Le32(b, 4) + 8 != b.size())
    {
        w.problem = "RIFF size differs from the file size";
        return w;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();)
    {
        std::string id = b.substr(at, 4);
        uint32_t size = Le32(b, at + 4);
        if (at + 8 + size > b.size())
        {
            w.problem = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt " && size >= 16)
        {
            // Counted from the chunk start, 8 header bytes come first, then the format tag (1
            // means PCM), the channels and the sample rate; the byte rate at 16 and the block
            // alignment at 20 are skipped to reach the bit depth at 22.
            haveFormat = Le16(b, at + 8) == 1;
            w.channels = Le16(b, at + 10);
            w.rate = static_cast<int>(Le32(b, at + 12));
            w.bits = Le16(b, at + 22);
        }
        else if (id == "data")
        {
            if (!haveFormat)
            {
                w.problem = "data before a PCM format chunk";
                return w;
            }
            // Treats the data as 16-bit samples of two bytes each, whatever the format chunk says;
            // the test checks the bit depth separately.
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), b.data() + at + 8, w.samples.size() * 2);
            w.valid = true;
        }
        // Chunks are padded to an even length and the pad byte is not part of size: a chunk of 5
        // bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!w.valid && w.problem.empty())
        w.problem = "no data chunk";
    return w;
}

// Every sound or music file that the demo's data name, as the game names it
// (single backslashes; the Lua scripts write them doubled).
std::set<std::string> SoundNamesInData()
{
    std::set<std::string> names;
    const std::regex name(R"((Sound|Music)(\\{1,2}[A-Za-z0-9_]+)+\.wav)");
    for (fs::recursive_directory_iterator it(DATA_DIR), end; it != end; ++it)
    {
        if (!fs::is_regular_file(it->path()))
            continue;
        std::ifstream in(it->path().string(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), name), none; m != none; ++m)
            names.insert(std::regex_replace(m->str(), std::regex(R"(\\\\)"), "\\"));
    }
    return names;
}

TEST(GeneratedSounds, EveryNameTheDataAndTheGameUseIsMade)
{
    std::set<std::string> made;
    for (const std::string& n : tools::sounds::ListSounds())
        made.insert(n);
    std::set<std::string> wanted = SoundNamesInData();
    // Sanity: the characters' files and the scripts name sounds.
    EXPECT_TRUE(wanted.count("Sound\\Mans\\Pilko\\walk.wav"));
    EXPECT_TRUE(wanted.count("Sound\\Doors\\wood_open.wav"));
    // The program names these itself: the GUI's click, the level and menu music.
    wanted.insert({"Sound\\click.wav", "Music\\back.wav", "Music\\main.wav"});
    for (const std::string& n : wanted)
        EXPECT_TRUE(made.count(n)) << n << " is named but not generated";
}

TEST(GeneratedSounds, WritesValidMonoWavFilesOfSensibleLengths)
{
    testsupport::TempDir dir;
    std::vector<std::string> written = tools::sounds::WriteSounds(dir.Path());
    ASSERT_EQ(written.size(), tools::sounds::ListSounds().size());
    for (const std::string& relative : written)
    {
        SCOPED_TRACE(relative);
        Wav w = ReadWav(dir.Path() + "/" + relative);
        ASSERT_TRUE(w.valid) << w.problem;
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, tools::sounds::kRate);
        EXPECT_EQ(w.bits, 16);
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "silent";
        // A sample at either 16-bit limit counts as clipped: -32768 becomes 32768, which fits
        // because the sample is widened to int before std::abs.
        EXPECT_LT(peak, 32767) << "clipped";
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        if (relative.rfind("Music/", 0) == 0)
        {
            EXPECT_GE(seconds, 18.0);
            EXPECT_LE(seconds, 30.0);
        }
        else
        {
            EXPECT_LE(seconds, 2.5);
        }
    }
}

TEST(GeneratedSounds, StepSoundsLastOneCycleWithTwoFootfalls)
{
    const struct
    {
        const char* name;
        double cycle;
    } cases[] = {{"Sound\\Mans\\Pilko\\walk.wav", 0.45},   {"Sound\\Mans\\Pilko\\run.wav", 0.22},
                 {"Sound\\Mans\\Pilko\\crouch.wav", 0.5},  {"Sound\\Mans\\Kelmo\\walk.wav", 0.5},
                 {"Sound\\Mans\\Kelmo\\run.wav", 0.24},    {"Sound\\Mans\\Kelmo\\crouch.wav", 0.55}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tools::sounds::Sound s = tools::sounds::MakeSound(c.name);
        EXPECT_NEAR(static_cast<double>(s.samples.size()) / tools::sounds::kRate, c.cycle, 0.001);
        // Loud at each footfall, quiet in between.
        auto level = [&s](double from, double to) {
            // Takes the largest absolute sample in a window given in seconds; a window that runs
            // past the end is cut short, and an empty one gives 0.
            int peak = 0;
            for (size_t i = static_cast<size_t>(from * tools::sounds::kRate);
                 i < static_cast<size_t>(to * tools::sounds::kRate) && i < s.samples.size(); ++i)
                peak = std::max(peak, std::abs(static_cast<int>(s.samples[i])));
            return peak;
        };
        double half = c.cycle / 2.0;
        // For a cycle of 0.45 the footfalls are sought at 0 to 0.05 and 0.225 to 0.275, and the
        // gap at 0.205 to 0.225, just before the second step.
        int first = level(0.0, 0.05), second = level(half, half + 0.05), gap = level(half - 0.02, half);
        EXPECT_GT(first, 4 * gap);
        EXPECT_GT(second, 4 * gap);
    }
    EXPECT_THROW(tools::sounds::MakeSound("Sound\\nothing.wav"), std::runtime_error);
}

}  // namespace
