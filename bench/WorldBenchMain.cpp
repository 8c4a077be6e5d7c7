// The world benchmarks. The room of things needs an X display (xvfb-run) and
// is skipped without one; its engine time is reported beside the raster time
// of the same frame.
#include <benchmark/benchmark.h>

#include "bench/SdlRaster.h"
#include "bench/WorldBench.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::ShareReporter reporter("BM_EngineDrawsRoomOfThings", "BM_RoomRasterAlone",
                                  "the depth-ordered draw of a room of 200 things", worldbench::RoomDrawCalls());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
