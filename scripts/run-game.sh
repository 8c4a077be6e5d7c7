#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo data in
# build/runtime (the settings, the progress documents and the resource pack).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
game=build/game/game
if [ ! -x "$game" ]; then
  echo "The build made no game program ($game)." >&2
  exit 1
fi
cd build/runtime
exec "../game/game"
