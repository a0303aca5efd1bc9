#!/bin/bash
# A person opens a character palette and a level palette through the File
# menu and FLTK's own file dialog, checks the boxes, saves the level palette
# under a new name, and cancels a dialog.
source "$(dirname "$0")/lib.sh" "$@"
start_x

cd "$WORK"
write_palette "$WORK/character.bin" 0 16
write_palette "$WORK/level.bin" 16 48
start_editor

open_dialog "$OPEN_CHARACTER_Y"
check "the dialog's title" "$(xdotool getwindowname "$CHOOSER")" "Pick a file"
choose_path "$WORK/character.bin"
# offset, path, reading, and two lines for each of the 16 entries
wait_log_lines 35 || fail "loading the character palette did not log 35 lines"
check "loading the character palette logs 35 lines" "$(log_lines)" "35"
check "opening the character palette logs its offset and path" \
  "$(head -n 3 "$WORK/out.log" | tr '\n' '|')" \
  "offset=0|loading file$WORK/character.bin|reading to buffer|"
check "it converts entries 0 to 15" "$(grep -c '^converting palette number' "$WORK/out.log")" "16"

lines_before=$(log_lines)
open_dialog "$OPEN_LEVEL_Y"
choose_path "$WORK/level.bin"
wait_log_lines $((lines_before + 99)) || fail "loading the level palette did not log 99 lines"
check "opening the level palette logs offset 32" \
  "$(sed -n "$((lines_before + 1))p" "$WORK/out.log")" "offset=32"
check "it converts entries 16 to 63" \
  "$(tail -n +$((lines_before + 1)) "$WORK/out.log" | grep -c '^converting palette number')" "48"
check "the last entry converted is 63" \
  "$(grep '^converting palette number' "$WORK/out.log" | tail -n 1)" "converting palette number63"

pixel_when "$WORK/loaded.png" $((32 + 15 * 32 + 16)) $((64 + 3 * 32 + 16)) "$(expected_color 63)" >/dev/null
wrong=""
for ((e = 0; e < 64; e++)); do
  [ "$e" = 0 ] && continue # under the selection frame's edge only; its middle is checked below
  got=$(pixel "$WORK/loaded.png" $((32 + e % 16 * 32 + 16)) $((64 + e / 16 * 32 + 16)))
  [ "$got" = "$(expected_color $e)" ] || wrong="$wrong $e:$got"
done
check "every box shows its loaded levels" "$wrong" ""
check "box 0 shows its levels" "$(pixel "$WORK/loaded.png" 48 80)" "$(expected_color 0)"
check "the preview shows entry 0 as loaded" "$(pixel "$WORK/loaded.png" 430 250)" "$(expected_color 0)"

lines_before=$(log_lines)
open_dialog "$SAVE_LEVEL_Y"
choose_path "$WORK/saved-level.bin"
wait_log_lines $((lines_before + 3)) || fail "saving did not log 3 lines"
check "saving the level palette logs its entries, path and success" \
  "$(tail -n 3 "$WORK/out.log" | tr '\n' '|')" \
  "entry start: 16 entry end: 64|saving the palette to $WORK/saved-level.bin|Great Success! File saved!|"
if cmp -s "$WORK/level.bin" "$WORK/saved-level.bin"; then
  pass "the saved level palette holds the loaded bytes"
else
  fail "the saved level palette differs from the file loaded"
fi

lines_before=$(log_lines)
watch_bell
open_dialog "$OPEN_CHARACTER_Y"
xdotool mousemove --window "$CHOOSER" "$CANCEL_X" "$CANCEL_Y" click 1
wait_line "$WORK/err.log" "*** CANCEL" || true
check "a cancelled dialog says so on standard error" "$(tail -n 1 "$WORK/err.log")" "*** CANCEL"
wait_line "$WORK/bell.log" bell || true
check "a cancelled dialog rings the bell once" "$(grep -c '^bell$' "$WORK/bell.log")" "1"
check "a cancelled dialog logs nothing" "$(log_lines)" "$lines_before"

xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "Escape ends the program with 0" "$EXIT_CODE" "0"
finish
