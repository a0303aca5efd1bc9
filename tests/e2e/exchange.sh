#!/bin/bash
# A person pastes a dc.w line copied elsewhere, copies an entry and a line
# back out, and exports a PNG swatch through the Palette menu and the file
# dialog; other programs read the clipboard and the PNG.
source "$(dirname "$0")/lib.sh" "$@"
start_x
cd "$WORK"
start_editor

printf 'dc.w $000E,$00E0,$0E00,$0EEE' | xclip -selection clipboard
xdotool mousemove --window "$WINDOW" 700 550
xdotool key ctrl+v
wait_line "$WORK/out.log" "pasted 4 entries from entry 0" || fail "Ctrl+V pasted nothing"
check "box 0 is red" "$(pixel_when "$WORK/paste.png" 48 80 252,0,0)" "252,0,0"
check "box 1 is green" "$(pixel "$WORK/paste.png" $((32 + 32 + 16)) 80)" "0,252,0"
check "box 2 is blue" "$(pixel "$WORK/paste.png" $((32 + 64 + 16)) 80)" "0,0,252"
check "box 3 is white" "$(pixel "$WORK/paste.png" $((32 + 96 + 16)) 80)" "252,252,252"
check "box 4 stays black" "$(pixel "$WORK/paste.png" $((32 + 128 + 16)) 80)" "0,0,0"

click_at $((32 + 32 + 16)) $((64 + 16)) # entry 1
xdotool key ctrl+c
wait_line "$WORK/out.log" "copied entry 1" || fail "Ctrl+C copied nothing"
check "the clipboard holds entry 1's word" "$(clipboard)" '$00E0'
xdotool key ctrl+shift+c
wait_line "$WORK/out.log" "copied line 0" || fail "Ctrl+Shift+C copied nothing"
check "the clipboard holds line 0" "$(clipboard)" \
  'dc.w $000E,$00E0,$0E00,$0EEE,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000'

open_dialog "$EXPORT_PNG_Y" "$PALETTE_MENU_X" "$PALETTE_ITEM_X"
choose_path "$WORK/swatch" # no extension: .png is added
wait_line "$WORK/out.log" "Great Success! File saved!" || fail "the export did not finish"
check "the export logs its path" "$(grep '^exporting' "$WORK/out.log")" \
  "exporting the palette to $WORK/swatch.png"
check "identify sees an indexed 128 by 32 PNG" \
  "$(identify -format '%m %w %h %[png:IHDR.color-type-orig]' "$WORK/swatch.png" 2>/dev/null)" \
  "PNG 128 32 3"
png_pixel() {
  convert "$WORK/swatch.png" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
check "the swatch's first cell is entry 0" "$(png_pixel 4 4)" "252,0,0"
check "its fourth cell is entry 3" "$(png_pixel 31 7)" "252,252,252"
check "its second row starts with entry 16" "$(png_pixel 0 8)" "0,0,0"

# The C array item writes a C array named after the file, one palette line
# of 16 a row.
open_dialog "$EXPORT_C_Y" "$PALETTE_MENU_X" "$PALETTE_ITEM_X"
choose_path "$WORK/level"
wait_line "$WORK/out.log" "exporting the palette to $WORK/level.c" ||
  fail "the C export did not start"
for _ in $(seq 50); do [ -s "$WORK/level.c" ] && break; sleep 0.1; done
check "the C export is a C array" "$(sed -n 2p "$WORK/level.c" 2>/dev/null)" \
  "const u16 level[64] = {"
check "its first row is line 0" "$(sed -n 3p "$WORK/level.c" 2>/dev/null)" \
  "    0x000E, 0x00E0, 0x0E00, 0x0EEE, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,"
# Given a .h name, the same item writes a header that compiles beside
# another.
open_dialog "$EXPORT_C_Y" "$PALETTE_MENU_X" "$PALETTE_ITEM_X"
choose_path "$WORK/Green Hill Zone.h"
wait_line "$WORK/out.log" "exporting the palette to $WORK/Green Hill Zone.h" ||
  fail "the header export did not start"
for _ in $(seq 50); do [ -s "$WORK/Green Hill Zone.h" ] && break; sleep 0.1; done
check "a .h name gets a guarded static array" \
  "$(sed -n '2p;3p;4p' "$WORK/Green Hill Zone.h" 2>/dev/null)" \
  "$(printf '#ifndef GREEN_HILL_ZONE_H\n#define GREEN_HILL_ZONE_H\nstatic const u16 green_hill_zone[64] = {')"

quit_without_saving
check "the editor ends with 0" "$EXIT_CODE" "0"
finish
