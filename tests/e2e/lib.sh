# Shared steps of the end-to-end tests: a private X server, a private HOME
# whose FLTK preferences pick FLTK's own file chooser, the real editor, and
# screenshots read pixel by pixel.
# Usage: source lib.sh EDITOR_BINARY TOOLS_DIR
# TOOLS_DIR holds the small X helpers built beside the tests (write_prefs,
# close_window, watch_bell).
set -euo pipefail

EDITOR_BIN=$(realpath "$1")
TOOLS_DIR=$(realpath "$2")
TESTS_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WRITE_PREFS_BIN=$TOOLS_DIR/write_prefs
CLOSE_WINDOW_BIN=$TOOLS_DIR/close_window
WATCH_BELL_BIN=$TOOLS_DIR/watch_bell
WORK=$(mktemp -d /tmp/level-editor-e2e.XXXXXX)
TEST_HOME=$WORK/home
mkdir -p "$TEST_HOME"
XVFB_PID=""
EDITOR_PID=""
HELPER_PIDS=""
FAILURES=0

cleanup() {
  # KEEP_LOGS=FOLDER keeps the editor's logs as SCRIPT.out and SCRIPT.err,
  # this run's folder named WORK, so that runs can be compared.
  if [ -n "${KEEP_LOGS:-}" ]; then
    local name
    name=$(basename "$0" .sh)
    for log in out err; do
      [ -f "$WORK/$log.log" ] &&
        sed "s|$WORK|WORK|g" "$WORK/$log.log" >"$KEEP_LOGS/$name.$log"
    done
  fi
  [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null || true
  for pid in $HELPER_PIDS; do kill "$pid" 2>/dev/null || true; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  FAILURES=$((FAILURES + 1))
}

pass() { echo "ok: $*"; }

# check WHAT ACTUAL EXPECTED
check() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', want '$3'"; fi
}

# What is known when a program or a window did not come: whether the
# editor still runs (or how it ended), whether the X server still answers,
# and what the server wrote (finish adds the editor's own output).
diagnose() {
  local code
  if [ -n "$EDITOR_PID" ]; then
    if editor_running; then
      echo "the editor (pid $EDITOR_PID) is still running" >&2
    else
      code=0
      wait "$EDITOR_PID" 2>/dev/null || code=$?
      echo "the editor has ended with exit code $code" >&2
      EDITOR_PID=""
    fi
  fi
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "the X server on $DISPLAY answers" >&2
  else
    echo "the X server on ${DISPLAY:-(none)} does not answer" >&2
  fi
  if [ -s "$WORK/xvfb.log" ]; then
    echo "--- Xvfb" >&2
    tail -n 20 "$WORK/xvfb.log" >&2
  fi
}

# A check that failed because something did not come, with what is known.
missing() {
  fail "$1"
  diagnose
}

# Ends the script at once, failed, when what the rest needs did not come.
die() {
  missing "$1"
  finish
}

# Ends the script with the tally of checks.
finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    if [ -f "$WORK/out.log" ]; then
      echo "--- editor stdout" >&2
      tail -n 20 "$WORK/out.log" >&2
      echo "--- editor stderr" >&2
      tail -n 20 "$WORK/err.log" >&2
    fi
    exit 1
  fi
  echo "all checks passed"
}

# Starts this test's own X server and points DISPLAY at it. -noreset: an X
# server resets when its last client leaves and refuses connections while
# it does, so a program started just after an xdotool call could find no
# display; this one serves until it is killed. The screen is 1024 by 768,
# unless given another size ("1400x900").
start_x() {
  local fd_file=$WORK/display size=${1:-1024x768}
  : >"$fd_file"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp \
    3>"$fd_file" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do
    [ -s "$fd_file" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$fd_file" ] || die "Xvfb did not start"
  export DISPLAY=:$(head -n 1 "$fd_file")
  HOME=$TEST_HOME "$WRITE_PREFS_BIN"
}

# Waits at most 20 seconds until a window with this exact title is mapped;
# prints its id.
wait_window() {
  local title=$1 id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    # An editor that has ended shows no window any more.
    [ -n "$EDITOR_PID" ] && ! editor_running && return 1
    sleep 0.1
  done
  return 1
}

# True while the editor started last runs (a zombie has ended).
editor_running() {
  local state
  state=$(ps -o stat= -p "$EDITOR_PID" 2>/dev/null || true)
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# Starts the editor with its arguments; sets EDITOR_PID and WINDOW.
start_editor() {
  HOME=$TEST_HOME "$EDITOR_BIN" "$@" >"$WORK/out.log" 2>"$WORK/err.log" &
  EDITOR_PID=$!
  WINDOW=$(wait_window "level editor") || die "no editor window"
  wait_first_draw
}

# Waits until the editor has drawn itself: the first box's frame shows.
wait_first_draw() {
  [ "$(pixel_when_not "$WORK/first-draw.png" 32 64 0,0,0)" != 0,0,0 ] ||
    die "the editor window was never drawn"
}

# Waits at most 10 seconds for the editor to exit; sets EXIT_CODE, which is
# "running" if it did not.
wait_exit() {
  EXIT_CODE=running
  local state
  for _ in $(seq 100); do
    state=$(ps -o stat= -p "$EDITOR_PID" 2>/dev/null || true)
    if [ -z "$state" ] || [ "${state:0:1}" = Z ]; then # gone, or a zombie
      EXIT_CODE=0
      wait "$EDITOR_PID" || EXIT_CODE=$?
      EDITOR_PID=""
      return 0
    fi
    sleep 0.1
  done
}

# The unsaved-changes question: its title, and its buttons' coordinates.
QUESTION_TITLE="level editor: unsaved changes"
CANCEL_BUTTON_X=136
QUIT_BUTTON_X=308
SAVE_BUTTON_X=480
BUTTONS_Y=84

# Presses Escape over the editor; with unsaved changes, answers the question
# with "Quit without saving". Then waits for the exit, as wait_exit does.
quit_without_saving() {
  xdotool mousemove --window "$WINDOW" 700 550
  xdotool key Escape
  local dialog
  dialog=$(wait_window "$QUESTION_TITLE") || { missing "no unsaved-changes question"; return; }
  xdotool mousemove --window "$dialog" "$QUIT_BUTTON_X" "$BUTTONS_Y" click 1
  wait_exit
}

# Window position on the screen: sets WIN_X and WIN_Y.
window_origin() {
  WIN_X=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  WIN_Y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
}

# Moves the pointer to window coordinates of the editor and clicks.
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.05
  xdotool click "${3:-1}"
  sleep 0.15
}

# Takes a screenshot of the whole screen into a file.
screenshot() {
  import -window root "$1"
}

# The colour of a pixel of a window (by its id) in a screenshot, as
# "r,g,b"; `pixel` for the editor window.
pixel_in() {
  local window=$1 shot=$2 x=$3 y=$4
  window_origin "$window"
  convert "$shot" -crop "1x1+$((WIN_X + x))+$((WIN_Y + y))" -depth 8 txt:- |
    sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
pixel() { pixel_in "$WINDOW" "$@"; }

# Takes screenshots into a file until a pixel of a window has the expected
# colour, for at most 5 seconds; prints the colour seen last. `pixel_when`
# for the editor window.
pixel_in_when() {
  local window=$1 shot=$2 x=$3 y=$4 want=$5 got=""
  for _ in $(seq 25); do
    screenshot "$shot"
    got=$(pixel_in "$window" "$shot" "$x" "$y")
    [ "$got" = "$want" ] && break
    sleep 0.2
  done
  echo "$got"
}
pixel_when() { pixel_in_when "$WINDOW" "$@"; }

# Where the art window's drawing starts, below its controls.
ART_CANVAS_Y=65
# And the screen window's.
SCREEN_CANVAS_Y=35

# How many pixels of a window's region (x, y, width by height) differ from
# a picture of that size, once they agree or after 5 seconds.
differing() {
  local window=$1 x=$2 y=$3 w=$4 h=$5 picture=$6 count=""
  for _ in $(seq 25); do
    screenshot "$WORK/shot.png"
    window_origin "$window"
    convert "$WORK/shot.png" -crop "${w}x${h}+$((WIN_X + x))+$((WIN_Y + y))" \
      +repage "$WORK/region.png"
    count=$(compare -metric AE "$WORK/region.png" "$picture" null: 2>&1 || true)
    [ "$count" = 0 ] && break
    sleep 0.2
  done
  echo "$count"
}

# Takes screenshots into a file until a pixel of the editor window differs
# from the given colour, for at most 5 seconds; prints the colour seen last.
pixel_when_not() {
  local shot=$1 x=$2 y=$3 other=$4 got=""
  for _ in $(seq 25); do
    screenshot "$shot"
    got=$(pixel "$shot" "$x" "$y")
    [ "$got" != "$other" ] && break
    sleep 0.2
  done
  echo "$got"
}

# Writes a palette file: entry e (from FIRST on) gets blue e % 8, green
# (e + 1) % 8 and red (e + 2) % 8, each doubled into a level.
write_palette() {
  local path=$1 first=$2 count=$3 e
  : >"$path"
  for ((e = first; e < first + count; e++)); do
    printf "\\x$(printf %02x $((2 * (e % 8))))" >>"$path"
    printf "\\x$(printf %02x $((2 * ((e + 1) % 8) * 16 + 2 * ((e + 2) % 8))))" >>"$path"
  done
}

# The colour entry e of such a file shows in normal mode.
expected_color() {
  local e=$1
  echo "$((36 * ((e + 2) % 8))),$((36 * ((e + 1) % 8))),$((36 * (e % 8)))"
}

# Lines of the editor's standard output so far.
log_lines() { wc -l <"$WORK/out.log"; }

# Waits at most 5 seconds until the log holds at least N lines.
wait_log_lines() {
  for _ in $(seq 50); do
    [ "$(log_lines)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits at most 5 seconds until a file holds a line that is exactly TEXT.
wait_line() {
  local file=$1 text=$2
  for _ in $(seq 50); do
    grep -qxF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Starts listening for the X bell; "bell" lines go to $WORK/bell.log.
watch_bell() {
  "$WATCH_BELL_BIN" >"$WORK/bell.log" &
  HELPER_PIDS="$HELPER_PIDS $!"
  wait_line "$WORK/bell.log" ready || die "watch_bell did not start"
}

# Window coordinates of the menus and their items.
MENU_X=20
MENU_Y=12
ITEM_X=60
OPEN_CHARACTER_Y=36
OPEN_LEVEL_Y=57
SAVE_LEVEL_Y=99
PALETTE_MENU_X=118
PALETTE_ITEM_X=170
IMPORT_Y=36
EXPORT_C_Y=78
SAVE_BACK_Y=183
SAVE_Y=204
OPEN_SET_Y=225
SAVE_SET_Y=246
OPEN_ZONE_Y=288 # after Import art...
EXPORT_PNG_Y=162
VIEW_MENU_X=176
VIEW_ITEM_X=220
LINEAR_LEVELS_Y=36
MEASURED_LEVELS_Y=57
ART_ITEM_Y=78
# The chooser's file name field and Cancel button, in its own coordinates.
NAME_FIELD_X=300
NAME_FIELD_Y=322
CANCEL_X=440
CANCEL_Y=356

# Chooses a File menu item (or, given a menu's and its items' x, an item of
# another menu) and waits for the dialog; sets CHOOSER.
open_dialog() {
  click_at "${2:-$MENU_X}" "$MENU_Y"
  sleep 0.3
  click_at "${3:-$ITEM_X}" "$1"
  CHOOSER=$(wait_window "Pick a file") || die "no file dialog"
  sleep 0.3
}

# The text on the clipboard, as another program reads it.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# Pastes a path into the dialog's file name field and accepts it.
choose_path() {
  printf %s "$1" | xclip -selection clipboard 2>/dev/null
  xdotool mousemove --window "$CHOOSER" "$NAME_FIELD_X" "$NAME_FIELD_Y" click 1
  sleep 0.1
  xdotool key ctrl+a ctrl+v
  sleep 0.2
  xdotool key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^Pick a file\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the dialog did not close for $1"
}

