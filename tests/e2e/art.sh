#!/bin/bash
# A person opens the art window from the View menu, opens raw tiles through
# its Open art... button and the real file dialog, sees them drawn with the
# palette, clicks a pixel to select its entry, and steps a level: the art
# follows.
source "$(dirname "$0")/lib.sh" "$@"
start_x
cd "$WORK"
# Entry 1 red, entry 2 blue; the tiles: index 1 on the left half of each
# row, index 2 on the right.
printf '\x00\x00\x00\x0e\x0e\x00' >pal.bin
for _ in $(seq 64); do printf '\x11\x11\x22\x22'; done >tiles.bin
start_editor pal.bin

click_at "$VIEW_MENU_X" "$MENU_Y"
sleep 0.3
click_at "$VIEW_ITEM_X" "$ART_ITEM_Y"
ART=$(wait_window art) || die "the View menu opened no art window"
# Without a window manager the new window covers the main one: move it.
xdotool windowmove "$ART" 810 0
sleep 0.3
xdotool mousemove --window "$ART" 50 17 click 1 # Open art...
CHOOSER=$(wait_window "Pick a file") || die "no file dialog"
sleep 0.3
choose_path "$WORK/tiles.bin"
wait_line "$WORK/out.log" "art: $WORK/tiles.bin, 8 tiles (raw)" ||
  fail "the art was not opened: $(grep '^art' "$WORK/out.log")"

# The art's pixels, as the screen shows them.
art_pixel() { pixel_in "$ART" "$1" "$2" $((ART_CANVAS_Y + $3)); }
art_when() { pixel_in_when "$ART" "$WORK/art.png" "$1" $((ART_CANVAS_Y + $2)) "$3"; }
check "the left half of tile 0 is entry 1" "$(art_when 1 1 252,0,0)" "252,0,0"
check "its right half is entry 2" "$(art_pixel "$WORK/art.png" 6 3)" "0,0,252"
check "tile 1 is drawn too" "$(art_pixel "$WORK/art.png" 9 7)" "252,0,0"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK/art.png" "$KEEP_SHOTS"

xdotool mousemove --window "$ART" 6 $((ART_CANVAS_Y + 3)) click 1
wait_line "$WORK/out.log" "editing entry # 2" || fail "a click on the art selected nothing"
# Raise blue a level... with the keyboard on the main window's slider:
# the art follows.
click_at 60 268 # the blue slider's number box
xdotool key Left Left
check "entry 2 darker in the art" "$(art_when 6 3 0,0,180)" "0,0,180"

quit_without_saving
check "the editor ends with 0" "$EXIT_CODE" "0"
finish
