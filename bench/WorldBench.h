#pragma once

// The world benchmarks (world_bench): each area in a file of its own, one
// main for all.
namespace worldbench {

// Draw calls of one frame of the room of things, once it has run.
const int* RoomDrawCalls();

}  // namespace worldbench
