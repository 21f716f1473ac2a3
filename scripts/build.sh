#!/usr/bin/env bash
# Configures and builds the game, its tools, its data files and its tests into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZIBLET_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIBLET_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
