#!/usr/bin/env bash
# Installs the Debian packages the game, its data build, its tests, its benchmarks and the install
# check need.
# Quick when everything is there already: it only asks dpkg.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-liberation2
  libpng-dev libdeflate-dev libvorbis-dev libogg-dev libarchive-dev zlib1g-dev
  libcairo2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth libxdamage-dev libxtst-dev
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and there is no sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
