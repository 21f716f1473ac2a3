#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and headless tests and the real-window tests; then
# builds the game as a packager would, installs it and starts it from its read-only prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZIBLET_BUILD_DIR:-$here/build}
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
bash "$here/scripts/test-install.sh"
