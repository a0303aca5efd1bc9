#!/bin/bash
# A person pastes two colours at the ends of a line, Shift+clicks the range
# between them, fills it with Ctrl+G, and drags one box onto another to
# swap them; screenshots show the new colours.
source "$(dirname "$0")/lib.sh" "$@"
start_x
cd "$WORK"
start_editor "$@"

box() { echo $((32 + $1 % 16 * 32 + 16)) $((64 + $1 / 16 * 32 + 16)); }

# Entry 0 black, entry 4 white (levels 14): paste them at entry 0.
printf 'dc.w $0000,$0000,$0000,$0000,$0EEE' | xclip -selection clipboard
xdotool mousemove --window "$WINDOW" 700 550
xdotool key ctrl+v
wait_line "$WORK/out.log" "pasted 5 entries from entry 0" || fail "the paste did not happen"

read -r x y <<<"$(box 4)"
xdotool mousemove --window "$WINDOW" "$x" "$y"
sleep 0.05
xdotool keydown shift click 1 keyup shift
wait_line "$WORK/out.log" "selected entries 0 to 4" || fail "Shift+click selected no range"
xdotool key ctrl+g
wait_line "$WORK/out.log" "gradient from entry 0 to entry 4" || fail "Ctrl+G made no gradient"
# Steps 0 to 7 over four: 2, 4, 5 (3.5 rounded up): levels 4, 8, 10.
read -r x1 y1 <<<"$(box 1)"
check "entry 1 is level 4 grey" "$(pixel_when "$WORK/gradient.png" "$x1" "$y1" 72,72,72)" "72,72,72"
read -r x2 y2 <<<"$(box 2)"
check "entry 2 is level 8 grey" "$(pixel "$WORK/gradient.png" "$x2" "$y2")" "144,144,144"
read -r x3 y3 <<<"$(box 3)"
check "entry 3 is level 10 grey" "$(pixel "$WORK/gradient.png" "$x3" "$y3")" "180,180,180"

# Drag entry 4 (white) onto entry 20 (black): they swap.
read -r x y <<<"$(box 4)"
read -r tx ty <<<"$(box 20)"
xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 1
sleep 0.1
xdotool mousemove --window "$WINDOW" $((x + 40)) $((y + 10))
sleep 0.1
xdotool mousemove --window "$WINDOW" "$tx" "$ty"
sleep 0.1
xdotool mouseup 1
wait_line "$WORK/out.log" "swapped entries 4 and 20" || fail "the drag swapped nothing"
read -r x4 y4 <<<"$(box 4)"
check "entry 20 is white now" "$(pixel_when "$WORK/swap.png" "$tx" "$ty" 252,252,252)" "252,252,252"
check "entry 4 is black now" "$(pixel "$WORK/swap.png" "$x4" "$y4")" "0,0,0"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK/swap.png" "$KEEP_SHOTS"

xdotool key ctrl+z
wait_line "$WORK/out.log" "undo: swapped entries 4 and 20" || fail "Ctrl+Z did not undo the swap"

quit_without_saving
check "the editor ends with 0" "$EXIT_CODE" "0"
finish
