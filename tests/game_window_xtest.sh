#!/usr/bin/env bash
# The real game in a real window: under Xvfb, Escape sent with xdotool through the splash, the
# title slide and the main menu ends the game normally, with its files written.
set -euo pipefail
build=$(cd "${1:?usage: game_window_xtest.sh BUILD_DIR}" && pwd)
game="$build/ziblet"
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
if [ -e "$build/Ziblet.prefs" ]; then
  echo "$build/Ziblet.prefs would make the game portable; remove it to run this test"; exit 1
fi

tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- game output:"; cat "$tmp/game.out" 2>/dev/null || true
  echo "--- X server:"; cat "$tmp/xvfb.log" 2>/dev/null || true
  exit 1
}
. "$(dirname "$0")/real_window.sh"

start_xvfb

export XDG_DATA_HOME="$tmp/share" SDL_AUDIODRIVER=dummy
user="$XDG_DATA_HOME/brackenfall game studio/Ziblet"
mkdir -p "$user"
printf '\xEF\xBB\xBF\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 1\r\nGameScreen = 1\r\nResolution = 2\r\n' \
  >"$user/Ziblet.prefs"

(cd "$tmp" && exec "$game" /LOG) >"$tmp/game.out" 2>&1 &
game_pid=$!

# Start-up decodes the art and the sounds: slow on a busy machine.
wait_for_window "$game_pid" 2400
geometry=$(xdotool getwindowgeometry "$win")
echo "$geometry" | grep -q 'Geometry: 1366x768' || fail "window is not 1366x768: $geometry"
xdotool windowfocus "$win" 2>/dev/null || true
sleep 0.5

# Splash, title slide, main menu: each Escape is taken on its release. A key sent before the
# window has the focus is lost, so go on until the game has ended (three are needed).
for _ in $(seq 12); do
  alive "$game_pid" || break
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Escape
  sleep 0.5
done

wait_for_end "$game_pid"
[ -n "$code" ] || fail "the game did not end after three Escapes"
game_pid=""
[ "$code" -eq 0 ] || fail "exit code $code"

expected=$(printf '\xEF\xBB\xBF\r\n; Ziblet Preferences\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 1\r\nGameScreen = 1\r\nResolution = 2\r\nCompleted = 0\r\n' | od -An -tx1)
actual=$(od -An -tx1 <"$user/Ziblet.prefs")
[ "$expected" = "$actual" ] || fail "preferences bytes differ"

scores="$user/Ziblet.scores"
[ "$(wc -l <"$scores")" -eq 120 ] || fail "scores file has not 120 lines"
[ "$(tr -d '\r' <"$scores" | sort -u)" = "0" ] || fail "scores file holds more than zeros"
[ "$(tr -cd '\r' <"$scores" | wc -c)" -eq 120 ] || fail "scores lines do not end in CR LF"

log=$(ls "$user"/Log*.log 2>/dev/null | head -n 1)
[ -n "$log" ] || fail "no log"
# Read once: a "grep -q" that stops early would break a pipe still being written (pipefail).
text=$(tr -d '\r' <"$log")
sections=$(grep -E '^\[[A-Z ]+\]$' <<<"$text" | tr '\n' ' ')
want='[SYSTEM DETAILS] [GAME DETAILS] [CODE SUBSYSTEMS] [PATHS] [INITIAL SETTINGS] [AVAILABLE LANGUAGES] [STARTING GAME] '
[ "$sections" = "$want" ] || fail "log sections: $sections"
grep -q $'^Opening screen (Windowed):\t\tOK$' <<<"$text" || fail "no screen line in the log"
grep -q $'^Screenwidth:\t\t1366$' <<<"$text" || fail "no window width in the log"
echo "the game ran in a real window and ended cleanly"
