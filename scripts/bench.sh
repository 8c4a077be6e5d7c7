#!/usr/bin/env bash
# Builds and runs the benchmarks (the frame benchmark needs an X display:
# it runs under xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target engine_bench frame_bench script_bench
build/bench/engine_bench --benchmark_min_time=0.2
build/bench/script_bench --benchmark_min_time=0.2
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/frame_bench --benchmark_min_time=0.5
cmake --build build -j "$(nproc)" --target gui_bench && SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/gui_bench --benchmark_min_time=0.5
# The walkers read the demo's level into the engine's lasting registries: they
# run in a process of their own, apart from the synthetic rooms and houses.
cmake --build build -j "$(nproc)" --target world_bench
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/world_bench --benchmark_min_time=0.5 \
  --benchmark_filter='RoomOfThings|RoomRaster|FindWay'
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/world_bench --benchmark_min_time=0.5 \
  --benchmark_filter='Walkers'

# The three demo levels as a player runs them on the game's own device (the
# first level's memory over 10,000 frames, each level's frame against its
# raster time, each load through the loading screen against its files): the
# plain SDL program that draws the same frame has a window beside the game's,
# so the screen is two windows wide.
cmake --build build -j "$(nproc)" --target level_bench
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 2100x800x24" build/bench/level_bench

# The movie screen's frame: the intro's decode and copy into its texture
# against the raster time of the same frame.
cmake --build build -j "$(nproc)" --target movie_bench
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/movie_bench \
  --benchmark_min_time=1
# The loading screen's frames while the worker loads each demo level, against
# the same frames with no load: it reads the levels into the lasting
# registries, in a process of its own.
cmake --build build -j "$(nproc)" --target load_screen_bench
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/load_screen_bench
# The game's own program started to its main menu with the movies skipped,
# clicked and watched from outside its process.
cmake --build build -j "$(nproc)" --target start_bench
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/start_bench
