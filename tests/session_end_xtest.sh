#!/usr/bin/env bash
# The session ended from outside, in each screen kind under Xvfb: SIGTERM, SIGINT and SIGHUP end
# the game as its close request does (the music switched off with M in the session is in the
# saved preferences, the scores are written, exit code 0, the private temporary folder is gone),
# and an X server killed under the game still leaves both files saved.
set -euo pipefail
build=$(cd "${1:?usage: session_end_xtest.sh BUILD_DIR}" && pwd)
game="$build/ziblet"
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
if [ -e "$build/Ziblet.prefs" ]; then
  echo "$build/Ziblet.prefs would make the game portable; remove it to run this test"; exit 1
fi

tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

case_dir=""
fail() {
  echo "FAILED: $*"
  echo "--- game output:"; cat "$case_dir/game.out" 2>/dev/null || true
  echo "--- X server:"; cat "$tmp/xvfb.log" 2>/dev/null || true
  exit 1
}
. "$(dirname "$0")/real_window.sh"

stop_x() {
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
  xvfb_pid=""
}

# run KIND ACTION: the game in screen kind KIND (0 full screen, 1 windowed, 2 borderless) with
# the music on; M once its window shows, then ACTION (TERM, INT, HUP, or killx). Sets code.
run() {
  local kind=$1 action=$2
  case_dir="$tmp/$kind-$action"
  local user="$case_dir/share/brackenfall game studio/Ziblet"
  mkdir -p "$user" "$case_dir/tmp"
  printf '\xEF\xBB\xBF\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 1\r\nGameScreen = %s\r\nResolution = 2\r\n' \
    "$kind" >"$user/Ziblet.prefs"
  # A job started with & would have SIGINT ignored; the game gets every signal at its default.
  (cd "$case_dir" && exec env --default-signal=HUP,INT,TERM XDG_DATA_HOME="$case_dir/share" TMPDIR="$case_dir/tmp" \
    SDL_AUDIODRIVER=dummy "$game") >"$case_dir/game.out" 2>&1 &
  game_pid=$!
  wait_for_window "$game_pid" 1200 "kind $kind: "
  # Keys wait in the X queue while the pictures load; a key the window did not get is lost.
  sleep 0.5
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key m
  sleep 1
  if [ "$action" = killx ]; then
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  else
    kill -s "$action" "$game_pid"
  fi
  wait_for_end "$game_pid"
  [ -n "$code" ] || fail "kind $kind: the game did not end after $action"
  game_pid=""

  grep -q '; Ziblet Preferences' "$user/Ziblet.prefs" || fail "kind $kind, $action: preferences not saved"
  tr -d '\r' <"$user/Ziblet.prefs" | grep -qx 'Music = 0' || fail "kind $kind, $action: the M key's change is not saved"
  [ -f "$user/Ziblet.scores" ] && [ "$(wc -l <"$user/Ziblet.scores")" -eq 120 ] ||
    fail "kind $kind, $action: scores not saved"
  [ -z "$(ls -A "$case_dir/tmp")" ] || fail "kind $kind, $action: left in TMPDIR: $(ls -A "$case_dir/tmp")"
}

for kind in 0 1 2; do
  start_xvfb
  for action in TERM INT HUP; do
    run "$kind" "$action"
    [ "$code" -eq 0 ] || fail "kind $kind: exit code $code after SIG$action"
  done
  # Xlib ends the program when its display is gone, with its own message and exit code.
  run "$kind" killx
  [ "$code" -eq 1 ] || fail "kind $kind: exit code $code after the X server was killed"
  grep -Eq 'X connection to .* broken|fatal IO error' "$case_dir/game.out" || fail "kind $kind: no word from Xlib"
  stop_x
done
echo "quit signals and a lost X server saved the session in every screen kind"
