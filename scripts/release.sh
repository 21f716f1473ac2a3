#!/usr/bin/env bash
# Builds everything as a packager would, as Release (GCC at -O3) and again with clang, warnings
# as errors, and runs the headless tests of each build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
for compiler in gcc:g++ clang:clang++; do
  cc=${compiler%%:*}
  build=$here/build-release-$cc
  ZIBLET_BUILD_DIR=$build bash "$here/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="${compiler##*:}"
  (cd "$build" && ctest --output-on-failure -j "$(nproc)" -E "_xtest$")
done
