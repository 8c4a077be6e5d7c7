#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo data in
# build/runtime (the settings, the progress documents, the resource pack, the
# sounds and the movies). The program runs from the copy beside that data, as
# an installed game does: it finds its movies in its own folder and
# everything else in the current one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
game=build/runtime/game
if [ ! -x "$game" ]; then
  echo "The build made no game program ($game)." >&2
  exit 1
fi
cd build/runtime
exec ./game
