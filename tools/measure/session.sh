# The shared start of the scripts that run the real game on a virtual X display (latency.sh,
# pace.sh, window.sh, soak.sh and screenshot.sh); sourced, not run, first thing after
# `set -euo pipefail`. It runs the script again inside dbus-run-session when there is no session
# bus (as on any desktop: without one, a Qt program tries to start one for its accessibility
# bridge, and a window with text widgets tries harder than the bare floor, a cost no player's
# desktop has). Then it sets $root (the repository), makes a scratch folder ($work) and a list of
# started processes ($pids), both cleaned up when the script exits, and defines:
#
#   build_dirs [DIR...] the build folders, absolute, into $builds (default: $root/build); ends
#                      the script when one is not a folder
#   need TOOL...       ends the script unless each program is on the PATH
#   built FILE...      ends the script unless each file is there and can be run
#   xvfb_start         starts Xvfb on a free display (the first free one from
#                      $XVFB_DISPLAY_FROM, default 90) with a screen of $XVFB_SCREEN (default
#                      1280x1024x24), exports DISPLAY, waits until it answers, and gives the
#                      programs a private runtime folder (XDG_RUNTIME_DIR; Qt wants one) and
#                      config folder (XDG_CONFIG_HOME: the window opens at its usual size); a
#                      script that sets the array $measured (pace.sh: chrt and a priority) has
#                      Xvfb started through it
#   window_manager     starts openbox on the display, for title bars and focus as on a desktop
#   window TITLE       the id of the first visible window whose title matches, once there is one
#                      (fails after 20 s)
#   focus ID           gives the window the keyboard focus
#   start_game BUILD   copies BUILD/tarvolin into $work and starts it there (so its high-score
#                      files start empty and the build folder stays clean); its id in $game
#   wait_gone PID      waits up to three seconds for the process to end
#   finish PID         ends the process, by force if it is still there after three seconds
#   key KEY...         presses keys with xdotool, modifiers held elsewhere cleared
#   close_boxes TITLE  presses Enter until no box titled TITLE is left (fails after ten tries)
#   cpu_ticks PID      the processor time the process has used so far, in clock ticks
#   cpu_percent TICKS NS  TICKS of processor time over NS nanoseconds, as a percent of one core

# The script's own arguments: this file is sourced without any.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
pids=()
measured=() # a command that Xvfb and the measured programs run under (pace.sh -r)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

build_dirs() {
  local b
  builds=()
  [ $# -gt 0 ] && [ -n "$1" ] || set -- "$root/build"
  for b; do
    [ -d "$b" ] || { echo "$(basename "$0"): no build folder $b" >&2; exit 2; }
    builds+=("$(cd "$b" && pwd)")
  done
}

need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is missing" >&2; exit 1; }
  done
}

built() {
  local f
  for f; do
    [ -x "$f" ] || { echo "$(basename "$0"): no $f (build first; see its header)" >&2; exit 1; }
  done
}

xvfb_start() {
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # The game keeps its window's size and place in the config folder: a fresh one, so that every
  # run opens the window at its usual size, whatever the developer's own game last did.
  export XDG_CONFIG_HOME=$work/config
  local n=${XVFB_DISPLAY_FROM:-90} server
  # Another user of the machine may take the same number at the same moment: then our server
  # ends at once and the next number is tried.
  for _ in $(seq 20); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    export DISPLAY=:$n
    "${measured[@]}" Xvfb "$DISPLAY" -screen 0 "${XVFB_SCREEN:-1280x1024x24}" \
      -nolisten tcp >/dev/null 2>&1 &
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
  echo "$(basename "$0"): no virtual display would start" >&2
  return 1
}

window_manager() {
  need openbox
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

window() {
  local ids
  # A search fails now and then when another window vanishes during it: it is tried again.
  for _ in $(seq 200); do
    ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) && [ -n "$ids" ] && {
      echo "${ids%%$'\n'*}"
      return 0
    }
    sleep 0.1
  done
  echo "$(basename "$0"): no window titled '$1'" >&2
  exit 1
}

focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }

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

finish() {
  kill "$1" 2>/dev/null || true
  wait_gone "$1" || kill -KILL "$1" 2>/dev/null || true
}

key() { xdotool key --clearmodifiers "$@"; }

close_boxes() {
  for _ in $(seq 10); do
    sleep 0.4
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    key Return
  done
  echo "$(basename "$0"): the boxes titled '$1' would not close" >&2
  exit 1
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cpu_percent() {
  awk -v c="$1" -v hz="$(getconf CLK_TCK)" -v ns="$2" 'BEGIN {printf "%.2f", 100 * c / hz / (ns / 1e9)}'
}
