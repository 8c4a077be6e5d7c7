#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
game=build/game/game
if [ ! -x "$game" ]; then
  echo "The engine and its tests are built; the game's program entry is not part of the build yet." >&2
  exit 1
fi
cd build/runtime
exec "../game/game"
