# Shared by the tools that run the real game on a virtual X display (screenshot.sh,
# measure_window.sh and soak.sh); sourced, not run. Sourcing it makes a scratch folder ($work) and a list
# of started processes ($pids), both cleaned up when the script exits, and defines:
#
#   xvfb_start         starts Xvfb on a free display (the first free one from
#                      $XVFB_DISPLAY_FROM, default 90), exports DISPLAY, waits until it answers
#   window TITLE       the id of the first visible window whose title matches, once there is one
#   start_game BUILD   copies BUILD/tarvolin into $work and starts it there (so its high-score
#                      files start empty and the build folder stays clean); its id in $game
#   wait_gone PID      waits up to three seconds for the process to end
#   cpu_ticks PID      the processor time the process has used so far, in clock ticks
#   cpu_percent TICKS NS  TICKS of processor time over NS nanoseconds, as a percent of one core

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_start() {
  local n=${XVFB_DISPLAY_FROM:-90} server
  # Another user of the machine may take the same number at the same moment: then our server
  # ends at once and the next number is tried.
  for _ in $(seq 20); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    export DISPLAY=:$n
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    server=$!
    pids+=("$server")
    for _ in $(seq 50); do
      kill -0 "$server" 2>/dev/null || break
      # The answer must come from our server, not from another that won the number.
      xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$server" 2>/dev/null && return 0
      sleep 0.1
    done
    kill "$server" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "xvfb_session.sh: no virtual display would start" >&2
  return 1
}

window() {
  local ids
  ids=$(xdotool search --sync --onlyvisible --name "$1")
  echo "${ids%%$'\n'*}"
}

start_game() {
  cp "$1/tarvolin" "$work/"
  (cd "$work" && exec ./tarvolin) >"$work/game.log" 2>&1 &
  game=$!
  pids+=($game)
}

wait_gone() {
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cpu_percent() {
  awk -v c="$1" -v hz="$(getconf CLK_TCK)" -v ns="$2" 'BEGIN {printf "%.2f", 100 * c / hz / (ns / 1e9)}'
}
