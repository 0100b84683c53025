#!/usr/bin/env bash
# The real game in a Wayland session, played from the keyboard: sway on its headless backend (no
# display, no GPU, no Xwayland, so the game must run natively), wtype for the keys, grim for
# screenshots and `swaymsg -t get_tree` for the windows. It goes welcome -> PLAY -> the two
# high-score boxes -> New Game -> Left and Right -> Space -> Escape -> Ctrl+X, checking at each step
# which window has the focus, the windows' app id and exact sizes, and on the screen that the
# game moves, the paddle follows the arrows and Escape pauses; then that the game ended with
# status 0 and saved the player's score in the score files.
#
#   tests/ui/wayland_session.sh PROGRAM [OUT_DIR]
#
# PROGRAM is a built tarvolin; OUT_DIR (default: a scratch folder, removed) keeps the screenshots
# (welcome.png, board.png, play.png, paused.png), the compositor's and the game's logs.
# Settings, from the environment:
#   WAYLAND_CHECK_SCALE   the output's scale (default 2, where a blurred window would show)
#   WAYLAND_CHECK_SIZE    the output's size in logical pixels (default 1280x1024; the checks of
#                         the screen need the whole main window on it)
#   WAYLAND_CHECK_SCORES  where the game keeps its scores: "program" (a plain build: beside the
#                         program, the default) or "data" (an installed build:
#                         $XDG_DATA_HOME/tarvolin)
#
# Installs what it needs (sway, wtype, grim, jq, qt6-wayland) through tools/setup.sh. sway will
# not run as root: run as root, the session and the game run as the user nobody. Every wait has
# a time limit; the script fails at the first step that does not happen, with the logs.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "$1")
scale=${WAYLAND_CHECK_SCALE:-2}
size=${WAYLAND_CHECK_SIZE:-1280x1024}
scores_in=${WAYLAND_CHECK_SCORES:-program}
app_id=io.github.tarvolin.Tarvolin
player=WAYLAND

bash "$root/tools/setup.sh" sway wtype grim jq qt6-wayland >&2 || {
  echo "FAIL: could not install sway, wtype, grim, jq and qt6-wayland" >&2
  exit 1
}

# The scratch folder belongs to the player: the home, the runtime folder (0700, as a session's),
# and the game's own folder with a copy of the program, where a plain build keeps its scores.
scratch=$(mktemp -d)
chmod 755 "$scratch"
home=$scratch/home
runtime=$scratch/runtime
game_dir=$scratch/game
mkdir -p "$home" "$runtime" "$game_dir"
chmod 700 "$runtime"
cp "$program" "$game_dir/tarvolin"
drop=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:"$(id -gn nobody)" "$scratch"
  drop=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
if [ -n "${2:-}" ]; then
  out=$(mkdir -p "$2" && cd "$2" && pwd)
  rm -f "$out"/*.png "$out"/*.log
else
  out=$scratch/out
  mkdir -p "$out"
fi

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A clean session's environment, as the player's desktop would give it; the game picks its
# platform plugin itself.
session=(HOME="$home" XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$home/.local/share"
  XDG_SESSION_TYPE=wayland PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)
as_player() { "${drop[@]}" env -i "${session[@]}" "$@"; }
# start_as_player LOG [VAR=VALUE...] COMMAND...: starts a program of the session in the
# background, in the current folder, with its output in LOG.
start_as_player() {
  local log=$1
  shift
  (exec "${drop[@]}" env -i "${session[@]}" "$@") >"$log" 2>&1 &
  pids+=($!)
}

fail() {
  echo "FAIL: $*"
  as_player timeout 5 grim - >"$out/failed.png" 2>/dev/null
  echo "-- the compositor's log:"
  tail -n 30 "$out/sway.log"
  echo "-- the game's log:"
  grep -v '^\[' "$out/game.log" 2>/dev/null | tail -n 30
  exit 1
}
pass() { echo "ok:   $*"; }
# within SECONDS COMMAND...: runs the command every tenth of a second until it succeeds; false
# when it has not within the time.
within() {
  local tenths=$(($1 * 10))
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# --- The session -------------------------------------------------------------------------------
# The main window can be resized, so sway would tile it over the whole output, the playfield
# drawn larger; the checks below read the playfield at its own size, so the window floats at the
# size it opens at.
width=${size%x*}
height=${size#*x}
cat >"$scratch/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 mode $((width * scale))x$((height * scale)) scale $scale
default_border normal
for_window [title="TARVOLIN!!!\$"] floating enable
EOF
chmod 644 "$scratch/sway.conf"
start_as_player "$out/sway.log" WLR_BACKENDS=headless WLR_RENDERER=pixman \
  WLR_LIBINPUT_NO_DEVICES=1 sway -c "$scratch/sway.conf"
# The compositor's two sockets, in the runtime folder, once it has made them.
sockets() {
  local ipc display
  ipc=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n 1)
  display=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
  [ -n "$ipc" ] && [ -n "$display" ] && session+=(SWAYSOCK="$ipc" WAYLAND_DISPLAY="${display##*/}")
}
within 10 sockets || fail "sway did not start"
within 10 as_player timeout 2 swaymsg -t get_version >/dev/null || fail "sway does not answer"
pass "sway runs headless at $size, scale $scale"

# One wtype that lives as long as the session, so the seat always has a keyboard: a client
# sees keys only from a seat that has one.
start_as_player "$out/wtype.log" wtype -s 3600000
has_keyboard() { as_player timeout 2 swaymsg -t get_inputs -r | jq -e 'any(.[]; .type == "keyboard")' >/dev/null; }
within 10 has_keyboard || fail "the seat got no keyboard"
key() { as_player timeout 10 wtype "$@" || fail "wtype $*"; }

# --- The windows -------------------------------------------------------------------------------
tree() { as_player timeout 5 swaymsg -t get_tree -r; }
# The game's windows: name, app id, shell, focus, size and the client area's place on the screen.
windows() {
  tree | jq -c '[.. | objects | select(.type? == "floating_con" or .type? == "con")
    | select(.pid? != null)
    | {name, app_id, shell, focused,
       x: (.rect.x + .window_rect.x), y: (.rect.y + .window_rect.y),
       w: .window_rect.width, h: .window_rect.height}]'
}
# focused TITLE_RE: the game's focused window has a title that matches; its JSON in $win.
focused() {
  win=$(windows | jq -c --arg t "$1" 'first(.[] | select(.focused and (.name | test($t))))') &&
    [ -n "$win" ]
}
field() { jq -r ".$1" <<<"$win"; }
# A window of the game, natively on Wayland, with its program's id, at its exact size.
check_window() {
  local what=$1 w=$2 h=$3
  [ "$(field app_id)" = "$app_id" ] || fail "$what: app id $(field app_id), not $app_id"
  [ "$(field shell)" = xdg_shell ] || fail "$what: shell $(field shell), not xdg_shell"
  if [ -n "$w" ]; then
    [ "$(field w)x$(field h)" = "${w}x$h" ] || fail "$what: $(field w)x$(field h), not ${w}x$h"
  fi
  pass "$what: focused, app id $app_id, xdg_shell, $(field w)x$(field h)"
}

# --- The screen --------------------------------------------------------------------------------
# Pictures of parts of the main window's client area, in its logical pixels (x y w h), as raw
# pixels: grim writes a PPM, of the physical pixels.
grab() {
  local file=$1 x=$2 y=$3 w=$4 h=$5
  as_player timeout 5 grim -g "$((main_x + x)),$((main_y + y)) ${w}x$h" -t ppm - >"$file" ||
    fail "grim"
}
# How many pixels of a grab are the paddle's and the pause sign's red.
red_pixels() {
  { read -r _ && read -r _ && read -r _ && od -An -v -tu1 -w3; } <"$1" |
    awk '$1 > 150 && $2 < 110 && $3 < 110 { n++ } END { print n + 0 }'
}
# The playfield's rows: the view is the window's client area below the menu bar, 632 pixels
# high; the paddle's row starts 536 pixels into it, and the score's digits sit in the strip at
# the bottom, right of "Score:".
paddle_row() { grab "$1" "$2" $((view_top + 538)) "$3" 10; }
score_digits() { grab "$1" 470 $((view_top + 580)) 90 45; }
shot() { as_player timeout 5 grim - >"$out/$1" || fail "grim $1"; }

# --- Played ------------------------------------------------------------------------------------
# The client's Wayland requests go to the log: they show the buffers' sizes.
cd "$game_dir" || fail "no $game_dir"
start_as_player "$out/game.log" NWUSERNAME=$player WAYLAND_DEBUG=client ./tarvolin
game=${pids[-1]}

within 20 focused 'Welcome to TARVOLIN' || fail "the welcome window did not show with the focus"
check_window "the welcome window" 597 417
sleep 0.5
shot welcome.png

key -k Return # PLAY has the focus
within 10 focused '^Tarvolin High Scores$' || fail "the first high-score box did not get the focus"
check_window "the first high-score box" "" ""
box=$win
main_json=$(windows | jq -c 'first(.[] | select(.name | test("TARVOLIN!!!$")))')
win=$main_json
[ -n "$win" ] || fail "the main window is not there"
[ "$(field w)x$(field h)" = 744x651 ] || fail "the main window: $(field w)x$(field h), not 744x651"
main_x=$(field x)
main_y=$(field y)
view_top=$(($(field h) - 632))
# The box stands over the main window.
jq -e --argjson m "$main_json" '.x > $m.x and .y > $m.y and .x + .w < $m.x + $m.w
  and .y + .h < $m.y + $m.h' <<<"$box" >/dev/null || fail "the box is not over the main window"
pass "the main window: 744x651, the box over it"
sleep 0.5
shot board.png

key -k Return
within 10 focused '^Tarvolin High Scores$' || fail "the second high-score box did not get the focus"
check_window "the second high-score box" "" ""
key -k Return
within 10 focused 'TARVOLIN!!!$' || fail "the main window did not get the focus back"
check_window "the main window, the boxes closed" 744 651

# A new game: the ball is served and knocks out a brick, so the score moves off 0.
score_digits "$scratch/score0.ppm"
key -M ctrl -k n -m ctrl
score_moved() { score_digits "$scratch/score.ppm" && ! cmp -s "$scratch/score0.ppm" "$scratch/score.ppm"; }
within 20 score_moved || fail "no score 20 seconds into a new game"
pass "New Game: the ball knocked out a brick"
shot play.png

# The arrows: Left takes the paddle to the left wall, Right to the right one. Where the paddle
# is, its row is red; elsewhere it holds a few red stars at most.
# paddle_at WHERE: the paddle is at the left or the right wall, or at neither ("middle").
paddle_at() {
  paddle_row "$scratch/left.ppm" 20 120 && left=$(red_pixels "$scratch/left.ppm") &&
    paddle_row "$scratch/right.ppm" 604 120 && right=$(red_pixels "$scratch/right.ppm") || return 1
  case $1 in
  left) [ "$left" -gt 500 ] && [ "$right" -lt 100 ] ;;
  right) [ "$right" -gt 500 ] && [ "$left" -lt 100 ] ;;
  middle) [ "$left" -lt 100 ] && [ "$right" -lt 100 ] ;;
  esac
}
where() { echo "$left red pixels at the left wall, $right at the right one"; }
paddle_at middle || fail "the paddle is not in the middle at the start ($(where))"
key -P Left -s 1500 -p Left
paddle_at left || fail "Left did not take the paddle to the left wall ($(where))"
key -P Right -s 2500 -p Right
paddle_at right || fail "Right did not take the paddle to the right wall ($(where))"
pass "Left and Right move the paddle from wall to wall ($(where))"

# Escape pauses a game in play (a ball that fell waits for Space first): the paddle and the ball
# hide, the red "Paused" shows, and nothing moves.
key -P space -s 300 -p space
key -k Escape
paused() {
  paddle_row "$scratch/row.ppm" 12 720 && row=$(red_pixels "$scratch/row.ppm") &&
    grab "$scratch/sign.ppm" 150 300 444 130 && sign=$(red_pixels "$scratch/sign.ppm") &&
    [ "$row" -lt 100 ] && [ "$sign" -gt 2000 ]
}
within 5 paused ||
  fail "Escape did not pause the game ($row red pixels in the paddle's row, $sign in the sign's place)"
grab "$scratch/field1.ppm" 12 0 720 560
sleep 0.5
grab "$scratch/field2.ppm" 12 0 720 560
cmp -s "$scratch/field1.ppm" "$scratch/field2.ppm" || fail "the playfield moves while paused"
pass "Escape paused the game ($row red pixels in the paddle's row, $sign in the sign's place)"
shot paused.png

# Ctrl+X saves the game in progress and quits.
key -M ctrl -k x -m ctrl
ended() { ! kill -0 "$game" 2>/dev/null; }
within 10 ended || fail "the game did not end on Ctrl+X"
wait "$game"
status=$?
[ "$status" = 0 ] || fail "the game ended with status $status"
pass "Ctrl+X ended the game, status 0"

# The windows were drawn at the output's scale: buffers of the main window's size in device
# pixels, not a smaller picture that the compositor stretched.
buffer="$((744 * scale)), $((651 * scale)),"
grep -q "create_buffer(.*, $buffer" "$out/game.log" ||
  fail "no buffer of $((744 * scale))x$((651 * scale)) for the main window"
[ "$scale" = 1 ] || grep -q "set_buffer_scale($scale)" "$out/game.log" ||
  fail "the surfaces' buffer scale is not $scale"
pass "the main window's buffers are $((744 * scale))x$((651 * scale)) device pixels"

# --- The score files ---------------------------------------------------------------------------
case $scores_in in
program) folder=$game_dir elsewhere=$home/.local/share/tarvolin ;;
data) folder=$home/.local/share/tarvolin elsewhere=$game_dir ;;
*) fail "WAYLAND_CHECK_SCORES is $scores_in, not program or data" ;;
esac
for file in Tarvolin-Scores.txt Tarvolin-Names.txt; do
  [ -f "$folder/$file" ] || fail "no $file in $folder"
  cp "$folder/$file" "$out/"
  [ "$(wc -l <"$folder/$file")" = 20 ] || fail "$file does not hold twenty lines"
  [ ! -e "$elsewhere/$file" ] || fail "$file is also in $elsewhere"
done
# The player's entry: their name, on the line of a score above 0. (The lines end in CR LF.)
entry=$(paste -d ' ' "$folder/Tarvolin-Scores.txt" "$folder/Tarvolin-Names.txt" | tr -d '\r' |
  grep -m 1 "\"$player\"")
{ [ -n "$entry" ] && [ "${entry%% *}" -gt 0 ]; } || fail "the scores hold no entry for $player"
pass "the score files in $folder hold $player with ${entry%% *}"
echo "wayland check: every step passed"
