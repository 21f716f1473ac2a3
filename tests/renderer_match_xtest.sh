#!/usr/bin/env bash
# The software backend against the texture backend on OpenGL on a real X server (SDL's dummy
# video has no OpenGL), and the software backend with no SDL renderer on a real window.
# Exit code 77: no OpenGL renderer could be made there, so the backends were not compared.
set -euo pipefail
build=$1
out=$(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$build/tests/ziblet_tests" --gtest_filter='RendererMatch.*' 2>&1) || { echo "$out"; exit 1; }
echo "$out"
grep -q '^\[  SKIPPED \] 1 test' <<<"$out" && exit 77
grep -q '^\[  PASSED  \] 2 tests' <<<"$out"
