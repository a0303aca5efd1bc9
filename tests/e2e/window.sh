#!/bin/bash
# The real editor opens its 800 by 600 window titled "level editor", fixed in
# size, with an all-black grid and the first box framed; toolkit switches
# are applied; Escape and closing the window both end it with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"
start_x

start_editor
size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
check "window size" "$size" "800x600"
check "window title" "$(xdotool getwindowname "$WINDOW")" "level editor"
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
min=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
max=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
check "not resizable (minimum size)" "$min" "800 by 600"
check "not resizable (maximum size)" "$max" "800 by 600"

# The first draw has happened once the first box's frame shows.
pixel_when_not "$WORK/start.png" 32 64 0,0,0 >/dev/null
black=yes
for e in 1 2 15 16 31 47 48 63; do
  c=$(pixel "$WORK/start.png" $((32 + e % 16 * 32 + 16)) $((64 + e / 16 * 32 + 16)))
  [ "$c" = "0,0,0" ] || { black="no: entry $e is $c"; }
done
check "grid is all black" "$black" "yes"
check "preview box is black" "$(pixel "$WORK/start.png" 430 250)" "0,0,0"
framed=$([ "$(pixel "$WORK/start.png" 32 64)" != "0,0,0" ] && echo yes || echo no)
check "first box is framed" "$framed" "yes"
unframed=$([ "$(pixel "$WORK/start.png" 64 64)" = "0,0,0" ] && echo yes || echo no)
check "second box is not framed" "$unframed" "yes"
menu_default=$(pixel "$WORK/start.png" 400 3)
check "log is empty at start" "$(log_lines)" "0"

xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "Escape ends the program with 0" "$EXIT_CODE" "0"

start_editor
"$CLOSE_WINDOW_BIN" "$WINDOW"
wait_exit
check "closing the window ends the program with 0" "$EXIT_CODE" "0"

start_editor -scheme plastic
menu_plastic=$(pixel_when_not "$WORK/plastic.png" 400 3 "$menu_default")
changed=$([ "$menu_plastic" != "$menu_default" ] && echo yes || echo no)
check "the plastic scheme repaints the menu bar ($menu_default -> $menu_plastic)" "$changed" "yes"
check "the grid is still black under another scheme" "$(pixel "$WORK/plastic.png" 100 100)" "0,0,0"
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "Escape ends the program with 0 under a scheme" "$EXIT_CODE" "0"

finish
