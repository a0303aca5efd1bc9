#!/bin/bash
# A save state named on the command line: its colours show in the grid and
# its tiles in the art window; a paste on one entry, then File/Save back,
# changes exactly that entry's two bytes of the state, little-endian.
source "$(dirname "$0")/lib.sh" "$@"
start_x
cd "$WORK"

# A GST state of the right length: entry 0 red ($000E), entry 1 blue
# ($0E00), little-endian at 0x112; the first tile of video memory index 1.
put() { printf "$2" | dd of=state.gs0 bs=1 seek=$(($1)) conv=notrunc 2>/dev/null; }
head -c $((0x22478)) /dev/zero >state.gs0
put 0 'GST'
put 0x112 '\x0e\x00\x00\x0e'
put 0x12478 "$(printf '\\x11%.0s' $(seq 32))"
cp state.gs0 before.gs0
start_editor "$WORK/state.gs0"

wait_line "$WORK/out.log" "opened save state $WORK/state.gs0" ||
  fail "the state was not opened: $(head -c 300 "$WORK/out.log")"
wait_line "$WORK/out.log" "art: $WORK/state.gs0, 2048 tiles (save state)" ||
  fail "its tiles were not shown"
ART=$(wait_window art) || die "no art window for the state's tiles"
xdotool windowmove "$ART" 810 0
sleep 0.3
check "entry 0 is red in the grid" "$(pixel_when "$WORK/grid.png" 48 80 252,0,0)" "252,0,0"
check "entry 1 is blue" "$(pixel "$WORK/grid.png" $((32 + 32 + 16)) 80)" "0,0,252"
check "the first tile shows entry 1 in the art window" \
  "$(pixel_in "$ART" "$WORK/grid.png" 2 $((ART_CANVAS_Y + 2)))" "0,0,252"

click_at $((32 + 5 * 32 + 16)) 80 # entry 5
printf '$0246' | xclip -selection clipboard
xdotool key ctrl+v
wait_line "$WORK/out.log" "pasted 1 entry from entry 5" || fail "the paste did not happen"
click_at "$MENU_X" "$MENU_Y"
sleep 0.3
click_at "$ITEM_X" "$SAVE_BACK_Y"
wait_line "$WORK/out.log" "saved palette into save state $WORK/state.gs0" ||
  fail "Save back did not save: $(tail -n 3 "$WORK/out.log")"
check "exactly entry 5's two bytes changed, little-endian" \
  "$(cmp -l before.gs0 state.gs0 | awk '{printf "%d:%s ", $1 - 1, $3}')" \
  "$((0x112 + 10)):106 $((0x113 + 10)):2 "

# Saved: Escape quits at once.
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "the editor ends with 0 without a question" "$EXIT_CODE" "0"
finish
