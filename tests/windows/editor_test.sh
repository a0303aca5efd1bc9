#!/bin/bash
# level-editor.exe under Wine on an X server, against the Linux build doing
# the same: a palette named on the command line opens, a press selects an
# entry, three slider steps raise its red level, and a save through the
# dialog (Windows' own, under Wine) writes exactly the bytes the Linux
# editor writes. The grid, the preview box and the selection frame show
# the same pixels; text is drawn with other fonts there, so it is not
# compared. A file dropped from an X program arrives as a Windows path, and
# a save state's screen shows what level-palette frame draws.
# Usage: editor_test.sh LINUX_EDITOR TOOLS_DIR WINDOWS_EDITOR_EXE
windows_editor=$(realpath "$3")
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
. "$(dirname "$0")/wine_lib.sh"
trap 'wine_end; cleanup' EXIT
start_x
wine_begin

mkdir -p "$WORK/linux" "$WORK/windows"
write_palette "$WORK/linux/level.bin" 0 64
cp "$WORK/linux/level.bin" "$WORK/windows/level.bin"
ENTRY=38
ENTRY_X=$((32 + ENTRY % 16 * 32 + 16))
ENTRY_Y=$((64 + ENTRY / 16 * 32 + 16))

# The grid with the selection frame, and the preview box, of the editor
# window in a screenshot, as raw pixels.
drawn_parts() {
  local shot=$1
  window_origin "$WINDOW"
  convert "$shot" -crop "512x128+$((WIN_X + 32))+$((WIN_Y + 64))" -depth 8 rgb:-
  convert "$shot" -crop "96x96+$((WIN_X + 384))+$((WIN_Y + 208))" -depth 8 rgb:-
}

# The same steps on either editor: select, three steps of red, and the
# level palette saved as saved.bin through the dialog. SIDE names the
# folder; the editor is already running.
edit_and_save() {
  local side=$1
  click_at "$ENTRY_X" "$ENTRY_Y"
  wait_line "$WORK/out.log" "editing entry # $ENTRY" ||
    fail "$side: the press on entry $ENTRY was not logged"
  click_at 60 204
  xdotool key Right Right Right
  # The preview shows the new colour once the steps are in.
  local want
  want=$(expected_color $ENTRY)
  want="$((${want%%,*} + 108)),${want#*,}"
  check "$side: the preview shows the raised red" \
    "$(pixel_when "$WORK/$side-raised.png" 432 256 "$want")" "$want"
  drawn_parts "$WORK/$side-raised.png" >"$WORK/$side.rgb"
}

# Windows first, the palette named on Wine's command line.
cd "$WORK/windows"
wine "$windows_editor" level.bin >"$WORK/out.log" 2>"$WORK/err.log" &
EDITOR_PID=$!
WINDOW=$(wait_window "level editor") || die "no window of level-editor.exe"
wait_first_draw
wait_line "$WORK/out.log" "converting palette number63" ||
  fail "level-editor.exe did not log the palette it opened"
edit_and_save windows
# FLTK takes the system's colours on Windows: the frame's greys follow
# the background, which the Linux editor is given to compare.
background=$(pixel "$WORK/windows-raised.png" 20 150)
# Windows' own save dialog (Wine's), under the same title: the name is
# typed into its name field, which opens in the program's folder.
click_at "$MENU_X" "$MENU_Y"
sleep 0.3
click_at "$ITEM_X" "$SAVE_LEVEL_Y"
dialog=$(wait_window "Pick a file") || die "no save dialog"
sleep 0.5
xdotool mousemove --window "$dialog" 366 303 click 1
sleep 0.2
xdotool type --delay 20 "saved.bin"
xdotool key Return
for _ in $(seq 100); do [ -s saved.bin ] && break; sleep 0.1; done
[ -f saved.bin ] || fail "level-editor.exe saved nothing"
# Exactly one word differs from the file that was opened: the entry's.
changed=$(cmp -l saved.bin <(tail -c 96 level.bin) | awk '{print int(($1 - 1) / 2)}' | sort -u | tr '\n' ' ' || true)
check "only entry $ENTRY's word changed" "$changed" "$((ENTRY - 16)) "
wait_line "$WORK/out.log" "Great Success! File saved!" ||
  fail "level-editor.exe logged no save"
# A file dropped from an X program arrives as a plain Windows path: four
# blue words go from the selected entry on.
printf '\x0e\x00\x0e\x00\x0e\x00\x0e\x00' >"four blues.bin"
"$TOOLS_DIR/drag_files" "$WINDOW" 300 150 \
  "file://$WORK/windows/four%20blues.bin"$'\r\n' >/dev/null ||
  fail "the drop was not taken"
dropped="Z:$(printf %s "$WORK/windows/four blues.bin" | tr / '\\')"
wait_line "$WORK/out.log" "importing $dropped" ||
  fail "the drop was not read from $dropped: $(tail -n 3 "$WORK/out.log")"
check "the dropped words go from the selected entry" \
  "$(pixel_when "$WORK/dropped.png" $((ENTRY_X + 3 * 32)) "$ENTRY_Y" 0,0,252)" \
  "0,0,252"
kill "$EDITOR_PID" 2>/dev/null || true
wait "$EDITOR_PID" 2>/dev/null || true
EDITOR_PID=""

# Then Linux, with FLTK's own dialog as the other tests drive it.
cd "$WORK/linux"
start_editor -bg "$(printf '#%02x%02x%02x' ${background//,/ })" level.bin
edit_and_save linux
open_dialog "$SAVE_LEVEL_Y"
choose_path "$WORK/linux/saved.bin"
for _ in $(seq 50); do [ -s saved.bin ] && break; sleep 0.1; done
cmp -s "$WORK/linux.rgb" "$WORK/windows.rgb" ||
  fail "the grid, the frame or the preview differ from the Linux build's"
cmp -s "$WORK/windows/saved.bin" "$WORK/linux/saved.bin" ||
  fail "the saved bytes differ: $(od -An -tx1 "$WORK/windows/saved.bin" | head -2) against $(od -An -tx1 "$WORK/linux/saved.bin" | head -2)"

# A save state named on the command line: the screen window (drawn through
# FLTK on Windows, not straight to X) shows what level-palette frame draws.
kill "$EDITOR_PID" 2>/dev/null || true
wait "$EDITOR_PID" 2>/dev/null || true
cd "$WORK/windows"
"$TOOLS_DIR/make_scene" shadow_highlight scene.gs0 0x200 >/dev/null ||
  die "the scene was not written"
"$(dirname "$EDITOR_BIN")/level-palette" frame scene.gs0 frame.png ||
  die "level-palette frame failed"
wine "$windows_editor" scene.gs0 >"$WORK/out.log" 2>"$WORK/err.log" &
EDITOR_PID=$!
SCREEN=$(wait_window screen) || die "no screen window"
wait_line "$WORK/out.log" "screen: scene.gs0, 320 x 224" ||
  fail "no screen line: $(head -c 300 "$WORK/out.log")"
check "the screen window shows what level-palette frame draws" \
  "$(differing "$SCREEN" 0 "$SCREEN_CANVAS_Y" 320 224 frame.png)" 0
finish
