#!/bin/bash
# Files named on the command line open as a drop would open them: a 96-byte
# raw palette into lines 1 to 3, a 32-byte one into line 0; a missing file
# gets its failure line and the editor starts all the same. Then a file is
# dragged onto the window from a real XDND drag source, as from a file
# manager.
source "$(dirname "$0")/lib.sh" "$@"
DRAG_FILES_BIN=$TOOLS_DIR/drag_files
start_x

box_x() { echo $((32 + $1 % 16 * 32 + 16)); }
box_y() { echo $((64 + $1 / 16 * 32 + 16)); }

mkdir -p "$WORK/my levels"
write_palette "$WORK/my levels/level.bin" 16 48
write_palette "$WORK/character.bin" 0 16
cd "$WORK"

start_editor "$WORK/my levels/level.bin" "$WORK/character.bin" "$WORK/missing.bin"
wait_line "$WORK/out.log" "loading file$WORK/missing.bin" || fail "the third file was not tried"
check "the level palette opened at offset 32" "$(sed -n 1p "$WORK/out.log")" "offset=32"
check "the character palette opened at offset 0" \
  "$(grep -c '^offset=0$' "$WORK/out.log")" "2"
check "the missing file gets its failure line" "$(tail -n 1 "$WORK/out.log")" \
  "file.is_open() returned false meaning there was some trouble reading the file."
pixel_when "$WORK/args.png" "$(box_x 63)" "$(box_y 63)" "$(expected_color 63)" >/dev/null
wrong=""
for e in 1 7 15 16 30 47 48 63; do
  got=$(pixel "$WORK/args.png" "$(box_x $e)" "$(box_y $e)")
  [ "$got" = "$(expected_color $e)" ] || wrong="$wrong $e:$got"
done
check "the boxes show both files" "$wrong" ""
check "no usage text for file arguments" "$(cat "$WORK/err.log")" ""
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape # nothing unsaved: what is shown is what the files hold
wait_exit
check "it quits at once with 0" "$EXIT_CODE" "0"

start_editor -scheme plastic -bogus-switch "$WORK/character.bin"
wait_line "$WORK/out.log" "reading to buffer" || fail "the file after a bad switch was not opened"
check "an unknown switch still gets the toolkit's usage" "$(head -n 1 "$WORK/err.log")" "options are:"
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit

start_editor
lines_before=$(log_lines)
drag=$("$DRAG_FILES_BIN" "$WINDOW" 300 150 "file://$WORK/my%20levels/level.bin"$'\r\n' || true)
check "the window accepts the drag and takes the drop" "$(echo $drag)" "accepted finished"
wait_log_lines $((lines_before + 99)) || fail "the dropped file was not loaded"
check "the drop loads the level palette" "$(sed -n "$((lines_before + 1)),$((lines_before + 2))p" "$WORK/out.log" | tr '\n' '|')" \
  "offset=32|loading file$WORK/my levels/level.bin|"
check "box 40 shows the dropped file" "$(pixel_when "$WORK/drop.png" "$(box_x 40)" "$(box_y 40)" "$(expected_color 40)")" "$(expected_color 40)"
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "after the drop it quits at once with 0" "$EXIT_CODE" "0"
finish
