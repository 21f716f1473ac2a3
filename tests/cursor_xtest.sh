#!/usr/bin/env bash
# The window pointer made from a cursor file, on a real X server (SDL's dummy video has none).
set -euo pipefail
build=$1
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/tests/ziblet_tests" --gtest_filter='CursorFileTest.*' 2>&1 |
  tee /dev/stderr | grep -q '^\[  PASSED  \] 2 tests'
