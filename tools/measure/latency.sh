#!/usr/bin/env bash
# Times the answer to a key press on the screen: from the press (XTest) to the first change of
# the paddle's pixels (XDamage), with tools/measure/key_latency.cpp, on one virtual X display with
# a window manager. One program runs at a time, in rounds that take every program in turn:
#
#   play     the game in play at the slow ball speed, the ball moving (a lost ball is served
#            again at once, a lost game started anew; presses while the ball waits do not count)
#   play x2  the same at scale 2 (QT_SCALE_FACTOR=2)
#   prompt   the game at "Press Spacebar to Continue", its clock asleep
#   play full  with -f: the game in play fullscreen (F11), on a screen of 1920 x 1080 (the
#            playfield about 1.68 times its size), against "play" in the normal window on that
#            screen; "play x2" and "prompt" are left out
#   floor    the bare Qt program (tarvolin-floor) with a paddle, repainting at once on a key, and
#            (floor/tick) reading its keys only at its next frame, 64 a second
#
# Each round gives each program PRESSES presses at random moments LO to HI ms apart (-g LO,HI,
# default 100,400; -g 200,200 for presses 0.2 s apart; every sixth a control, sent to an unseen
# window of the probe's own while the game keeps the focus, which must show no change; every
# fourth also timed by reading the pixels every 0.25 ms), then
# TAPS taps (released after 10 ms: did the paddle move?). At the end, over all rounds: the median,
# p95 and largest time to the answer, the presses missed (no answer within 100 ms), the presses
# the X server itself handled late (a request sent right after the press handled more than 1 ms
# after it, and before the answer: the delay was the server's, before the program could see the
# key), the pixel reads against the damage, the controls that saw a change, the taps that moved
# the paddle, and the spread of the intervals between the frames the program put on the screen
# in play while the presses went on.
#
#   tools/measure/latency.sh [-f] [-r ROUNDS] [-p PRESSES] [-t TAPS] [-g LO,HI] [-o FILE]
#                            [BUILD [BUILD2]]
#                            (defaults: 8 rounds, 12 presses, 5 taps, 100,400, build)
#
# With two builds (the game before and after a change) both play in every round, one after the
# other, and the table has a line for each. The floor and the tool come from the last build, so
# the first may be an older game built without them. -o keeps the raw figures (one line each:
# PROGRAM KIND VALUE). The load average is printed before each round: the figures are only as
# quiet as the machine was. Needs Xvfb, xdotool, openbox and BUILD/tools/measure/
# tarvolin-key-latency, built where the headers of Xlib, XTest and XDamage are installed
# (TARVOLIN_SETUP_DESKTOP_TOOLS=1 tools/setup.sh, then build).
set -euo pipefail
# shellcheck source=tools/measure/session.sh
source "$(dirname "$0")/session.sh"

usage() {
  echo "usage: tools/measure/latency.sh [-f] [-r ROUNDS] [-p PRESSES] [-t TAPS] [-g LO,HI] [-o FILE] [BUILD [BUILD2]]" >&2
  exit 2
}
rounds=8 presses=12 taps=5 gap=100,400 keep= fullscreen=
while getopts fr:p:t:g:o:h opt; do
  case $opt in
    f) fullscreen=1 ;;
    r) rounds=$OPTARG ;;
    p) presses=$OPTARG ;;
    t) taps=$OPTARG ;;
    g) [[ $OPTARG =~ ^[0-9]+,[0-9]+$ ]] || usage; gap=$OPTARG ;;
    o) keep=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 2 ] || usage

build_dirs "$@"
probe=${builds[-1]}/tools/measure/tarvolin-key-latency
floor=${builds[-1]}/tarvolin-floor
need Xvfb xdotool
built "$probe" "$floor" "${builds[@]/%//tarvolin}"

# The game at scale 2 is 1488 x 1302 pixels, and the tool reads only what is on the screen.
export XVFB_SCREEN=2048x1536x24
[ -n "$fullscreen" ] && XVFB_SCREEN=1920x1080x24
xvfb_start
window_manager
# Each build's game runs from a folder of its own, its high-score files removed before each launch.
labels=()
for i in "${!builds[@]}"; do
  labels+=("$([ ${#builds[@]} -eq 1 ] && echo game || echo "game$((i + 1))")")
  mkdir "$work/${labels[i]}"
  cp "${builds[i]}/tarvolin" "$work/${labels[i]}/"
done
results=$work/results # PROGRAM KIND VALUE
log=$work/programs.log


# launch_game LABEL SCALE: starts the game, opens the main window, closes the high-score board's
# boxes and sets the slow ball speed; $app is its pid, $main its window.
launch_game() {
  rm -f "$work/$1"/Tarvolin-*.txt
  (cd "$work/$1" && QT_SCALE_FACTOR=$2 exec ./tarvolin) >>"$log" 2>&1 &
  app=$!
  pids+=("$app")
  focus "$(window 'Welcome to TARVOLIN')"
  key Return # PLAY has the focus
  window 'Tarvolin High Scores' >/dev/null
  close_boxes 'Tarvolin High Scores'
  main=$(window '^ TARVOLIN!!!$')
  focus "$main"
  key F1
}

# A lost game: its boxes closed, a new one started.
new_game() {
  close_boxes '^TARVOLIN!!!$'
  close_boxes 'Tarvolin High Scores'
  focus "$main"
  key ctrl+n
}

# measure PROGRAM COUNT RESTART TOOL_ARGS...: runs the tool for COUNT presses (or taps) on $main
# and keeps its lines; when the window leaves the wanted state (a game lost), RESTART mends it
# and the tool goes on with the presses left.
measure() {
  local program=$1 count=$2 restart=$3 out=$work/tool.out left tries=0
  shift 3
  left=$count
  while [ "$left" -gt 0 ]; do
    "$probe" --window "$main" --presses "$left" --gap "$gap" "$@" >"$out" 2>>"$log" || true
    awk -v p="$program" '
      function field(name,   i) {
        for (i = 2; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2)
        return ""
      }
      $1 == "press" && field("ms") != "" { print p, "ms", field("ms") }
      $1 == "press" && $3 == "missed" { print p, "missed", 1 }
      # A late answer counts only if it came before the window'"'"'s: else the server had served the
      # window first.
      $1 == "press" && field("ack_ms") != "" {
        print p, "lateack", (field("ack_ms") + 0 > 1 && (field("ms") == "" || field("ack_ms") + 0 < field("ms") + 0)) }
      $1 == "press" && field("ms") != "" && field("poll_ms") != "" {
        print p, "pollgap", field("poll_ms") - field("ms") }
      $1 == "control" { print p, "control", field("seen"); if (field("ms") != "") print p, "controlms", field("ms") }
      $1 == "tap" { print p, "tap", field("moved") }
      $1 == "interval" { print p, "interval", $2 }
      $1 == "serve" { print p, "serve", 1 }' "$out" >>"$results"
    left=$((left - $(grep -cE '^(press|control|tap) ' "$out" || true)))
    [ "$left" -gt 0 ] || break
    tries=$((tries + 1))
    [ "$tries" -le 5 ] || { echo "$(basename "$0"): $program would not stay in play" >&2; exit 1; }
    $restart
  done
}

in_play() {
  local label=$1 scale=$2 program=$1
  [ "$scale" = 2 ] && program="$1 x2"
  launch_game "$label" "$scale"
  key ctrl+n
  local args=(--state play --serve --scale "$scale")
  measure "$program" "$presses" new_game "${args[@]}" --control-every 6 --poll-every 4 --intervals
  measure "$program" "$taps" new_game "${args[@]}" --tap 10
  finish "$app"
}

# A new game whose first ball falls past the paddle, pushed to the left wall: the prompt stays.
to_prompt() {
  close_boxes '^TARVOLIN!!!$'
  focus "$main"
  key ctrl+n
  xdotool keydown Left
  sleep 1.5
  xdotool keyup Left
}

# The game in play fullscreen: the playfield fills the screen's height below the menu bar, at the
# scale the tool is told.
in_play_full() {
  local label=$1 height bar
  launch_game "$label" 1
  height=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
  bar=$((height - 632))
  key F11
  sleep 1
  height=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
  key ctrl+n
  local args=(--state play --serve --scale "$(awk -v h="$height" -v b="$bar" 'BEGIN {print (h - b) / 632}')")
  measure "$label full" "$presses" new_game "${args[@]}" --control-every 6 --poll-every 4 --intervals
  measure "$label full" "$taps" new_game "${args[@]}" --tap 10
  finish "$app"
}

at_prompt() {
  local label=$1
  launch_game "$label" 1
  to_prompt
  measure "$label prompt" "$presses" to_prompt --state idle --control-every 6 --poll-every 4
  measure "$label prompt" "$taps" to_prompt --state idle --tap 10
  finish "$app"
}

floor_run() {
  local program=$1
  shift
  "$floor" "$@" >>"$log" 2>&1 &
  app=$!
  pids+=("$app")
  main=$(window '^Tarvolin floor$')
  focus "$main"
  measure "$program" "$presses" true --state play --control-every 6 --poll-every 4 --intervals
  measure "$program" "$taps" true --state play --tap 10
  finish "$app"
}

programs=()
for label in "${labels[@]}"; do
  if [ -n "$fullscreen" ]; then
    programs+=("in_play $label 1" "in_play_full $label")
  else
    programs+=("in_play $label 1" "in_play $label 2" "at_prompt $label")
  fi
done
programs+=("floor_run floor" "floor_run floor/tick --tick")

echo "display $DISPLAY, $rounds rounds of $presses presses ${gap/,/ to } ms apart and $taps taps for each program"
for i in "${!builds[@]}"; do echo "${labels[i]}: ${builds[i]}"; done
for ((round = 1; round <= rounds; round++)); do
  echo "round $round: load average $(cut -d' ' -f1-3 /proc/loadavg)"
  # Each round starts one program later, so no program always runs first.
  n=${#programs[@]}
  for ((k = 0; k < n; k++)); do
    ${programs[(k + round - 1) % n]}
  done
done
echo "after the rounds: load average $(cut -d' ' -f1-3 /proc/loadavg)"
[ -n "$keep" ] && cp "$results" "$keep"

# --- The table --------------------------------------------------------------------------------

echo
awk '
  function sorted(key, out,   n, i, j, t) {
    n = 0
    for (i = 1; i <= count[key]; i++) out[++n] = value[key, i]
    for (i = 2; i <= n; i++) { t = out[i]; for (j = i - 1; j >= 1 && out[j] > t; j--) out[j + 1] = out[j]; out[j + 1] = t }
    return n
  }
  function pick(a, n, q) { return n ? a[int(q * (n - 1) + 0.5) + 1] : 0 }
  function add(p, k, v) { count[p SUBSEP k]++; value[p SUBSEP k, count[p SUBSEP k]] = v; sum[p SUBSEP k] += v }
  { p = $1; for (i = 2; i < NF - 1; i++) p = p " " $i; k = $(NF - 1); v = $NF
    if (!(p in seen)) { seen[p] = 1; order[++programs] = p }
    add(p, k, v) }
  END {
    printf "%-18s %7s %6s %7s %7s %7s %7s %9s %9s %7s  %s\n", "program", "presses", "missed",
      "median", "p95", "max", "X late", "poll-dmg", "controls", "taps", "frame intervals p50/p95/p99/max (ms)"
    for (i = 1; i <= programs; i++) {
      p = order[i]
      n = sorted(p SUBSEP "ms", ms)
      g = sorted(p SUBSEP "pollgap", gap)
      f = sorted(p SUBSEP "interval", fr)
      frames = f ? sprintf("%.1f / %.1f / %.1f / %.1f  (%d)", pick(fr, f, .5), pick(fr, f, .95), pick(fr, f, .99), fr[f], f) : "-"
      printf "%-18s %7d %6d %7.2f %7.2f %7.2f %7d %9s %4d/%-4d %3d/%-3d  %s\n", p, n + count[p SUBSEP "missed"],
        count[p SUBSEP "missed"], pick(ms, n, .5), pick(ms, n, .95), ms[n], sum[p SUBSEP "lateack"],
        g ? sprintf("%+.2f", pick(gap, g, .5)) : "-",
        sum[p SUBSEP "control"], count[p SUBSEP "control"], sum[p SUBSEP "tap"], count[p SUBSEP "tap"], frames
    }
    print ""
    print "times in ms from the press to the paddle seen moving; X late: presses the X server itself"
    print "handled more than 1 ms late; poll-dmg: the median of the pixel read minus the damage, on"
    print "the polled presses; controls: seen a change / sent; taps (10 ms): moved / sent; frame"
    print "intervals in play (count), gaps over 200 ms (clock asleep) left out"
  }' "$results"
