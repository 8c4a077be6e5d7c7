// Reading a pack through the file source against plain stdio, and name
// lookups in a registry at two sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/NamedObjManager.h"
#include "engine/files/FileLoader.h"
#include "tests/support/TestSupport.h"
#include "tools/pack/PackWriter.h"

namespace {

const int packEntries = 300;

// Writes a pack of generated files into a temporary folder, makes that the current directory and
// opens the pack, so that both pack benchmarks read the same bytes.
struct PackFixture
{
    PackFixture()
    {
        // The fixed seed gives the same sizes and contents at every run, which keeps timings
        // comparable.
        std::mt19937 random(7);
        for (int i = 0; i < packEntries; ++i)
        {
            // Sizes run from 512 to 16895 bytes.
            std::string bytes(512 + random() % 16384, '\0');
            for (char& c : bytes)
                c = static_cast<char>(random());
            // Entry 7, for example, becomes "Season1\Things\thing_7.xml", as 7 % 3 is 1.
            std::string name = "Season" + std::to_string(i % 3) + "\\Things\\thing_" + std::to_string(i) + ".xml";
            entries.push_back({name, bytes});
            // The offset is the sum of the sizes before this entry: sizes 600 and 1000 give
            // offsets 0 and 600 and a total of 1600. The stdio benchmark relies on the data file
            // holding the entries in this order without gaps.
            offsets.push_back(total);
            total += static_cast<long>(bytes.size());
        }
        tools::WritePack(dir.Path() + "/res.xml", "res.dat", entries);
        here = std::make_unique<testsupport::ScopedCurrentDir>(dir.Path());
        FileLoader::GI().OpenPack("res.xml");
        // The loader is asked without the extension, so the four characters of ".xml" are cut off.
        for (const auto& e : entries)
            keys.push_back(QFString(e.name.substr(0, e.name.size() - 4)));
    }

    testsupport::TempDir dir;
    // Declared after dir and therefore destroyed before it.
    std::unique_ptr<testsupport::ScopedCurrentDir> here;
    std::vector<tools::PackEntry> entries;
    std::vector<long> offsets;
    std::vector<QFString> keys;
    long total = 0;
};

// Built on the first call and kept until the program ends. The benchmarks call this ahead of their
// timing loops, so writing the pack is not measured.
PackFixture& Pack()
{
    static PackFixture fixture;
    return fixture;
}

// One iteration loads the whole pack, so the time reported is for 300 files, not for one.
void BM_PackThroughFileLoader(benchmark::State& state)
{
    PackFixture& pack = Pack();
    std::vector<char> bytes;
    for (auto _ : state)
        for (const QFString& key : pack.keys)
        {
            FileLoader::GI().Load(key, bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
    state.SetBytesProcessed(state.iterations() * pack.total);
}
BENCHMARK(BM_PackThroughFileLoader)->Unit(benchmark::kMicrosecond);

void BM_PackThroughStdio(benchmark::State& state)
{
    PackFixture& pack = Pack();
    // The bare name works because Pack() has already changed the current directory. Opening once
    // outside the loop leaves only seeks and reads in the timing.
    FILE* data = std::fopen("res.dat", "rb");
    std::vector<char> bytes;
    for (auto _ : state)
        for (size_t i = 0; i < pack.entries.size(); ++i)
        {
            bytes.resize(pack.entries[i].bytes.size());
            std::fseek(data, pack.offsets[i], SEEK_SET);
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), data));
        }
    std::fclose(data);
    state.SetBytesProcessed(state.iterations() * pack.total);
}
BENCHMARK(BM_PackThroughStdio)->Unit(benchmark::kMicrosecond);

struct Named : NamedObj
{
    explicit Named(const QFString& n) : NamedObj(n) {}
};

void BM_RegistryLookup(benchmark::State& state)
{
    NamedObjManager<Named> registry("Bench");
    std::vector<QFString> asked;
    for (int i = 0; i < state.range(0); ++i)
    {
        QFString name = QFString("Season1\\Levels\\Level3\\Things\\thing_") + i;
        registry.Insert(new Named(name));
        // Asked in another case and with the other separator.
        asked.push_back(QFString("season1/levels/level3/things/THING_") + i);
    }
    // One iteration is one lookup; the index wraps so that all names are asked in turn.
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(registry.Find(asked[i]));
        if (++i == asked.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetComplexityN(state.range(0));
}
// If lookups grow with the logarithm, 10000 names should cost about four times as much as 10,
// since log2 gives 13.3 against 3.3.
BENCHMARK(BM_RegistryLookup)->Arg(10)->Arg(10000)->Complexity(benchmark::oLogN);

// Prints the file source's cost relative to plain stdio, and a sound's start
// against its goal, after the run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Names are compared whole. An argument added to one of these benchmarks would change its
    // name, as in "BM_RegistryLookup/10", and its time here would stay 0.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.benchmark_name() == "BM_PackThroughFileLoader")
                loader = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_PackThroughStdio")
                stdio = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_SoundCachedStart" && !run.error_occurred)
                cachedSound = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_SoundFirstStart" && !run.error_occurred)
                firstSound = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A filtered run may lack one of the two; its 0 then suppresses the line and avoids
        // dividing by zero. Times of 600 and 400 print 1.50.
        if (loader > 0 && stdio > 0)
            std::printf("FileLoader / stdio time for %d pack entries: %.2f\n", packEntries, loader / stdio);
        // Both in microseconds.
        if (cachedSound > 0)
            std::printf("sound: a cached start of a 3-minute sound %.1f us (goal <= 50 us); its first start "
                        "%.0f us\n",
                        cachedSound, firstSound);
    }

private:
    // Zero means that no time was recorded.
    double loader = 0;
    double stdio = 0;
    double cachedSound = 0, firstSound = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags, such as the filter, out of argv before the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
