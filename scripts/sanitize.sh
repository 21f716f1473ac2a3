#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them,
# then gives each fuzz target a short run (FUZZ_SECONDS, default 10).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"

# The sanitizer build makes no data files of its own: its tests read the normal build's.
bash "$here/scripts/build.sh"
asan=$here/build-asan
cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIBLET_SANITIZE=ON -DZIBLET_WERROR=ON -DZIBLET_DATA=OFF -DZIBLET_BENCH=OFF \
  -DZIBLET_TEST_DATA_DIR="${ZIBLET_BUILD_DIR:-$here/build}" >/dev/null
cmake --build "$asan" -j "$(nproc)" --target ziblet_tests
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$asan" && ctest --output-on-failure -j "$(nproc)" -E "_xtest$")

fuzz=$here/build-fuzz
cmake -S "$here" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIBLET_FUZZ=ON -DZIBLET_WERROR=ON -DZIBLET_DATA=OFF \
  -DZIBLET_TESTS=OFF -DZIBLET_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$fuzz" -j "$(nproc)"
seconds=${FUZZ_SECONDS:-10}
# A failing input is kept in the fuzz build, never in the source tree.
artifacts="$fuzz/artifacts"
mkdir -p "$artifacts"
for target in "$fuzz"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  corpus=$(mktemp -d)
  seeds="$here/fuzz/seeds/$(basename "$target")"
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  echo "fuzzing $(basename "$target") for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$artifacts/" "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
