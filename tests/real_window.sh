# What the scripts that play the real game under Xvfb share; sourced, after they set `tmp` (a
# scratch folder) and define `fail`.

# Running, and not a finished process waiting to be reaped.
alive() { [ -r "/proc/$1/stat" ] && [ "$(awk '{print $3}' "/proc/$1/stat")" != Z ]; }

# An X server of 1920 x 1080 on a display number Xvfb picks itself (it writes it to the pipe);
# sets xvfb_pid and DISPLAY, and returns once clients are served.
start_xvfb() {
  rm -f "$tmp/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  local n
  n=$(head -n 1 "$tmp/display")
  [ -n "$n" ] || fail "Xvfb did not start"
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

# wait_for_window PID TENTHS [WHAT]: the game's visible window within TENTHS tenths of a second,
# in win; WHAT starts the failure's words.
wait_for_window() {
  local pid=$1 tenths=$2 what=${3:-}
  win=""
  for _ in $(seq "$tenths"); do
    win=$(xdotool search --onlyvisible --name '^Ziblet ' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && return 0
    alive "$pid" || fail "${what}the game ended before its window showed"
    sleep 0.1
  done
  fail "${what}no game window"
}

# wait_for_end PID: its exit code in code once it ended, within ten seconds; code empty if not.
wait_for_end() {
  local pid=$1
  code=""
  for _ in $(seq 100); do
    if ! alive "$pid"; then
      wait "$pid" && code=0 || code=$?
      return 0
    fi
    sleep 0.1
  done
}
