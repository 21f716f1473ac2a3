#!/usr/bin/env bash
# Draws every screen with two builds and compares them: the pictures (as sums of their pixels)
# and the logs of the same runs. The logs may differ only in the start's date and time and in the
# free memory, which no two runs share.
#
#   bash scripts/compare-albums.sh OLD_BUILD NEW_BUILD [album options, such as --sizes 1920x1080]
set -euo pipefail
old=$(cd "${1:?usage: compare-albums.sh OLD_BUILD NEW_BUILD [options]}" && pwd)
new=$(cd "${2:?usage: compare-albums.sh OLD_BUILD NEW_BUILD [options]}" && pwd)
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Both games in one private folder, so that the paths in their logs are the same and two
# comparisons can run at once.
export TMPDIR="$out/tmp"
mkdir -p "$TMPDIR"
for side in old new; do
  build=${!side}
  "$build/bench/ziblet_screen_album" "$out/$side" --log "$@" >/dev/null
done
status=0
if diff "$out/old/album.txt" "$out/new/album.txt"; then
  echo "pictures: $(wc -l <"$out/old/album.txt") equal"
else
  echo "pictures differ"; status=1
fi
mask() { sed -e '2s/.*/DATE/' -e 's/^\(Free physical memory:\t\t\).*/\1N/' "$1"; }
for log in "$out"/old/*.log; do
  name=$(basename "$log")
  if ! diff <(mask "$log") <(mask "$out/new/$name") >/dev/null; then
    echo "log $name differs:"; diff <(mask "$log") <(mask "$out/new/$name") | head -20; status=1
  fi
done
echo "logs: $(ls "$out"/old/*.log | wc -l) compared"
exit $status
