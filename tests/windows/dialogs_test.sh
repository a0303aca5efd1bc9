#!/bin/bash
# level-editor.exe's file dialogs under Wine, Windows' own: the art
# dialog's filters show in "Files of type", "All art" first; one chosen
# there decides how a .bin is read, and is chosen again the next time. The
# save-state dialog shows its filter and lists only the states; the File
# menu's palette dialog has none, as it always had.
# Usage: dialogs_test.sh LINUX_EDITOR TOOLS_DIR WINDOWS_EDITOR_EXE
windows_editor=$(realpath "$3")
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
. "$(dirname "$0")/wine_lib.sh"
trap 'wine_end; cleanup' EXIT
start_x
wine_begin

# The files in a folder of their own, the one the dialogs open in.
mkdir "$WORK/files"
cd "$WORK/files"
# 64 bytes of raw tiles; one tile as a Kosinski archive named .bin (32
# literal bytes, then the end marker), which raw tiles cannot be; a save
# state.
for _ in $(seq 16); do printf '\x11\x11\x22\x22'; done >tiles.bin
{
  printf '\xff\xff'
  for _ in $(seq 15); do printf '\x12'; done
  printf '\xff\xff'
  for _ in $(seq 16); do printf '\x12'; done
  printf '\x02\x00\x12\x00\xf0\x00'
} >kos.bin
"$TOOLS_DIR/make_scene" shadow_highlight scene.gs0 0x200 >/dev/null ||
  die "the save state was not written"
windows_path() { printf 'Z:%s' "$(printf %s "$WORK/files/$1" | tr / '\\')"; }

wine "$windows_editor" --art tiles.bin >"$WORK/out.log" 2>"$WORK/err.log" &
EDITOR_PID=$!
WINDOW=$(wait_window "level editor") || die "no window of level-editor.exe"
ART=$(wait_window art) || die "no art window"
xdotool windowmove "$ART" 560 0
wait_line "$WORK/out.log" "art: tiles.bin, 2 tiles (raw)" || die "the art was not opened"

# Where the dialog's parts are, in its own coordinates: the name field,
# "Files of type", the first two rows of its list of files, Cancel.
NAME_X=369
NAME_Y=303
TYPE_X=369
TYPE_Y=332
TYPE_TEXT="222 326 290 14" # x y width height of its text
ROW_1="130 38 120 14"
ROW_2="130 54 120 14"
# Wine's menus have rows of 20 pixels: File/Open save state... is the 7th.
OPEN_STATE_Y=155

# Waits for the dialog; sets CHOOSER.
wait_dialog() {
  CHOOSER=$(wait_window "Pick a file") || die "no file dialog"
  sleep 1 # Wine fills its list after it shows
}

# How many dark pixels a region (x y width height) of the dialog holds:
# text, or none.
dark_pixels() {
  screenshot "$WORK/dialog.png"
  window_origin "$CHOOSER"
  set -- $1
  convert "$WORK/dialog.png" -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage \
    -colorspace gray -threshold 50% -format "%[fx:round(w*h*(1-mean))]" info:
}

# Types a name into the dialog's name field and opens it.
open_name() {
  xdotool mousemove --window "$CHOOSER" "$NAME_X" "$NAME_Y" click 1
  sleep 0.2
  xdotool type --delay 20 "$1"
  xdotool key Return
}

# The art dialog: "All art" first; the 4th filter (Kosinski) chosen with
# the keyboard, then kos.bin read as Kosinski.
xdotool mousemove --window "$ART" 50 17 click 1 # Open art...
wait_dialog
[ "$(dark_pixels "$TYPE_TEXT")" -gt 50 ] || fail "the art dialog shows no filter"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK/dialog.png" "$KEEP_SHOTS/wine-art-dialog.png"
xdotool mousemove --window "$CHOOSER" "$TYPE_X" "$TYPE_Y" click 1
sleep 0.5
xdotool key Down Down Down Return
sleep 0.5
open_name kos.bin
kosinski_line="art: $(windows_path kos.bin), 1 tiles (Kosinski)"
wait_line "$WORK/out.log" "$kosinski_line" ||
  fail "kos.bin was not read as the filter says: $(grep '^art' "$WORK/out.log" | tail -n 1)"
# The next time, the same filter: kos.bin is read as Kosinski again.
xdotool mousemove --window "$ART" 50 17 click 1
wait_dialog
open_name kos.bin
for _ in $(seq 50); do
  [ "$(grep -c -x -F "$kosinski_line" "$WORK/out.log")" = 2 ] && break
  sleep 0.1
done
check "the filter chosen last reads kos.bin again" \
  "$(grep -c -x -F "$kosinski_line" "$WORK/out.log")" 2

# The palette dialog: no filter, every file listed.
click_at "$MENU_X" "$MENU_Y"
sleep 0.3
click_at "$ITEM_X" "$OPEN_CHARACTER_Y"
wait_dialog
check "the palette dialog shows no filter" "$(dark_pixels "$TYPE_TEXT")" 0
[ "$(dark_pixels "$ROW_2")" -gt 20 ] || fail "the palette dialog lists only one file"
xdotool mousemove --window "$CHOOSER" 300 200
xdotool key Escape
wait_line "$WORK/err.log" "*** CANCEL" || fail "the palette dialog was not cancelled"

# The save-state dialog: its filter shows, and the list holds the state
# alone; it opens.
click_at "$MENU_X" "$MENU_Y"
sleep 0.3
click_at "$ITEM_X" "$OPEN_STATE_Y"
wait_dialog
[ "$(dark_pixels "$TYPE_TEXT")" -gt 50 ] || fail "the save-state dialog shows no filter"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK/dialog.png" "$KEEP_SHOTS/wine-state-dialog.png"
[ "$(dark_pixels "$ROW_1")" -gt 20 ] || fail "the save-state dialog lists no state"
check "the save-state dialog lists the state alone" "$(dark_pixels "$ROW_2")" 0
open_name scene.gs0
wait_line "$WORK/out.log" "opened save state $(windows_path scene.gs0)" ||
  fail "the state was not opened: $(tail -n 3 "$WORK/out.log")"
finish
