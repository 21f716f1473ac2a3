#!/usr/bin/env bash
# Configures and builds the game, its tools, its data files, its tests and its benchmarks into
# build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZIBLET_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIBLET_WERROR=ON -DZIBLET_BENCH=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
