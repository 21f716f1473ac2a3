#!/usr/bin/env bash
# The game as a packager installs it: configured with only the game's own dependencies (no tests,
# no benchmarks), built, installed into a temporary prefix, checked (the layout, the desktop
# entry, the metainfo, the icons), then made read-only and started through its link under Xvfb.
# It must reach the main menu and quit from it, write nothing inside the prefix, and keep its
# preferences, scores, log and screenshot in the user's data folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
id=example.brackenfall.Ziblet

tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  [ -s "$tmp/game.out" ] && { echo "--- game output:"; cat "$tmp/game.out"; }
  [ -s "$tmp/xvfb.log" ] && { echo "--- X server:"; cat "$tmp/xvfb.log"; }
  exit 1
}
. "$here/tests/real_window.sh"

build="$tmp/build"
prefix="$tmp/prefix"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIBLET_WERROR=ON \
  -DBUILD_TESTING=OFF -DZIBLET_BENCH=OFF >"$tmp/configure.log" 2>&1 ||
  { cat "$tmp/configure.log"; fail "configure"; }
cmake --build "$build" -j "$(nproc)" >"$tmp/build.log" 2>&1 || { tail -n 40 "$tmp/build.log"; fail "build"; }
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "install"; }

# The program's name is a relative link to the program, which lies in a folder of its own with
# its four data files.
link="$prefix/bin/ziblet"
[ -L "$link" ] || fail "$link is not a symbolic link"
case "$(readlink "$link")" in /*) fail "$link points to an absolute path: $(readlink "$link")" ;; esac
game=$(readlink -f "$link")
gamedir=$(dirname "$game")
case "$gamedir" in "$prefix"/lib*/ziblet) ;; *) fail "the program is at $game" ;; esac
[ -x "$game" ] || fail "$game is not a program"
[ "$(LC_ALL=C ls "$gamedir" | tr '\n' ' ')" = "Ziblet.data Ziblet.languages Ziblet.maps Ziblet.pointer ziblet " ] ||
  fail "the game's folder holds: $(LC_ALL=C ls "$gamedir" | tr '\n' ' ')"

# Desktop integration under one id.
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log"; fail "appstreamcli validate $metainfo"; }
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo launches another desktop entry"
# Each icon a PNG of its size (the width and height in its header), as the build drew it; the
# build's test looks at the pixels.
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no icon $icon"
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')" = " $size $size" ] ||
    fail "$icon is not $size x $size"
  cmp -s "$icon" "$build/icons/${size}x${size}/$id.png" || fail "$icon is not the icon drawn"
done

# Read-only, as a packaged game is to its players. Root writes through a missing write bit, so
# root plays as nobody; everyone else as themselves.
chmod -R a-w "$prefix"
chmod 755 "$tmp"
home="$tmp/home"
mkdir -p "$home"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
listing() { find "$prefix" -printf '%p %y %m %s %T@ %l\n' | sort; }
listing >"$tmp/before"

start_xvfb

# A new player: no data folder yet, the default one under the home folder; started from inside
# the prefix, so that a file written beside the working folder would be caught too.
(cd "$prefix" && exec "${as_player[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
  LC_ALL=C SDL_AUDIODRIVER=dummy "$link" /LOG) >"$tmp/game.out" 2>&1 &
game_pid=$!

# Start-up decodes the art and the sounds: slow on a busy machine.
wait_for_window "$game_pid" 2400

user="$home/.local/share/brackenfall game studio/Ziblet"
# A screenshot (F2) shows that the keys arrive; then Escape through the splash, the title slide
# and the main menu, which ends the game.
for _ in $(seq 20); do
  ls "$user"/Ziblet*.bmp >/dev/null 2>&1 && break
  alive "$game_pid" || break
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key F2
  sleep 0.5
done
ls "$user"/Ziblet*.bmp >/dev/null 2>&1 || fail "no screenshot in $user"
for _ in $(seq 12); do
  alive "$game_pid" || break
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Escape
  sleep 0.5
done
wait_for_end "$game_pid"
[ -n "$code" ] || fail "the game did not end from its main menu"
game_pid=""
[ "$code" -eq 0 ] || fail "exit code $code"

listing >"$tmp/after"
diff "$tmp/before" "$tmp/after" >&2 || fail "the game changed its installed files"

expected=$(printf '\xEF\xBB\xBF\r\n; Ziblet Preferences\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 1\r\nGameScreen = 2\r\nResolution = 1\r\nCompleted = 0\r\n' | od -An -tx1)
[ -f "$user/Ziblet.prefs" ] || fail "no preferences in $user"
[ "$(od -An -tx1 <"$user/Ziblet.prefs")" = "$expected" ] || fail "preferences bytes differ"
[ "$(wc -l <"$user/Ziblet.scores")" -eq 120 ] || fail "no scores in $user"
log=$(ls "$user"/Log*.log 2>/dev/null | head -n 1)
[ -n "$log" ] || fail "no log in $user"
text=$(tr -d '\r' <"$log")
# The game found its data beside its real path, through the link.
grep -qxF "GameDir:		$gamedir/" <<<"$text" || fail "log: $(grep '^GameDir:' <<<"$text")"
grep -qxF "SaveTo:		$user/" <<<"$text" || fail "log: $(grep '^SaveTo:' <<<"$text")"
grep -qxF "Saving screenshot:		OK" <<<"$text" || fail "no screenshot in the log"
echo "installed, validated, started read-only as $("${as_player[@]}" id -un) through $(readlink "$link"): nothing written in the prefix; $(ls "$user" | wc -l) files in the user's data folder"
