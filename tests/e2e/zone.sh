#!/bin/bash
# A person opens a zone through File/Open zone..., the real file dialog and
# the list of its sections, and sees its level in the level window: each
# pixel the entry its tiles, blocks and chunks give it, in the palette the
# zone's files hold, magenta past the tables; a press selects a pixel's
# entry and a slider step redraws it; the arrow keys scroll the level. On
# the command line, --zone opens a section and a project file alone lists
# its sections.
source "$(dirname "$0")/lib.sh" "$@"
start_x 1500x1000
cd "$WORK"
PROJECT=$("$TOOLS_DIR/make_zone" sonic1 "$WORK/zone") || die "no test zone"
start_editor

# The colour entry e shows: the test zone's palette files hold, for colour
# i of the file of seed S, the word ((S + i) * $246) & $EEE.
entry_color() {
  local e=$1 w
  if [ "$e" -lt 16 ]; then w=$(((1 + e) * 0x246 & 0xEEE)); else
    w=$(((40 + e - 16) * 0x246 & 0xEEE))
  fi
  echo "$((18 * (w & 0xF))),$((18 * (w >> 4 & 0xF))),$((18 * (w >> 8 & 0xF)))"
}

open_dialog "$OPEN_ZONE_Y"
choose_path "$PROJECT"
ZONE=$(wait_window "level editor: zone") || die "no list of the zone's sections"
sleep 0.3
# Its first section is chosen already: Open (the window's Return button).
xdotool mousemove --window "$ZONE" 360 336 click 1
LEVEL=$(wait_window level) || die "the zone opened no level window"
wait_line "$WORK/out.log" \
  "zone: $PROJECT [Test Zone Act 1]: 2 palette files, 3 art files, 3 x 2 chunks" ||
  fail "no zone line: $(grep '^zone' "$WORK/out.log")"
# Without a window manager the new windows (the level, and the art window
# with the zone's tiles) cover the main one: move them.
ART=$(wait_window art) || fail "the zone's art window did not open"
[ -n "$ART" ] && xdotool windowmove "$ART" 810 560
xdotool windowmove "$LEVEL" 810 0
sleep 0.3

level_pixel() { pixel_in "$LEVEL" "$WORK/level.png" "$1" $((35 + $2)); }
level_when() { pixel_in_when "$LEVEL" "$WORK/level.png" "$1" $((35 + $2)) "$3"; }
# Chunk 1's block 1: tile 1 on line 1 (index 5 at 0, 0), tile 2 flipped in
# X on line 2 (its index 1 at 8, 0); block 1 flipped in X (16, 0) and in Y
# (0, 16); chunk 0's tile 0 index 0 (512, 0), the backdrop, entry 32; and
# block 50, past the blocks (48, 0).
check "pixel (0, 0) is entry 21" "$(level_when 0 0 "$(entry_color 21)")" "$(entry_color 21)"
check "pixel (8, 0) is entry 33" "$(level_pixel 8 0)" "$(entry_color 33)"
check "pixel (16, 0) is entry 42" "$(level_pixel 16 0)" "$(entry_color 42)"
check "pixel (0, 16) is entry 63" "$(level_pixel 0 16)" "$(entry_color 63)"
check "pixel (512, 0) is the backdrop" "$(level_pixel 512 0)" "$(entry_color 32)"
check "a block past the table is magenta" "$(level_pixel 48 0)" "255,0,255"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK/level.png" "$KEEP_SHOTS"

# A press on (0, 0) selects entry 21; red a level down with the keyboard on
# the main window's slider: the level follows.
xdotool mousemove --window "$LEVEL" 0 35 click 1
wait_line "$WORK/out.log" "editing entry # 21" || fail "a press on the level selected nothing"
click_at 60 204 # the red slider's number box
xdotool key Left
red=$(($(entry_color 21 | cut -d, -f1) - 36))
want="$red,$(entry_color 21 | cut -d, -f2-)"
check "entry 21 darker in the level" "$(level_when 0 0 "$want")" "$want"

# The arrow keys scroll: 4 steps of 32 to the right bring the level's
# (512, 0), chunk 0, to the canvas's (384, 0).
xdotool mousemove --window "$LEVEL" 300 200 click 2
for _ in $(seq 4); do xdotool key Right; done
check "128 pixels to the right, (384, 0) shows chunk 0's backdrop" \
  "$(level_when 384 0 "$(entry_color 32)")" "$(entry_color 32)"

quit_without_saving
check "the editor ends with 0" "$EXIT_CODE" "0"

# On the command line: the project file and --zone with a section's display
# name open it at once; without --zone its sections are listed.
TWO=$("$TOOLS_DIR/make_zone" sonic2 "$WORK/two") || die "no second test zone"
start_editor "$TWO" --zone "Test Zone Act 1 (2 Player)"
wait_window level >/dev/null || fail "--zone opened no level window"
wait_line "$WORK/out.log" \
  "zone: $TWO [2 Player\\Test Zone Act 1]: 1 palette file, 1 art file, 128 x 16 chunks" ||
  fail "--zone logged no zone line: $(grep '^zone' "$WORK/out.log")"
# Nothing is changed: Escape quits at once (over a corner of the main
# window that the other windows leave free).
quit_now() {
  xdotool mousemove --window "$WINDOW" 790 595
  xdotool key Escape
  wait_exit
}
quit_now
check "the editor ends with 0" "$EXIT_CODE" "0"
start_editor "$TWO"
wait_window "level editor: zone" >/dev/null ||
  fail "a project file on the command line listed no sections"
quit_now
check "the editor ends with 0" "$EXIT_CODE" "0"
finish
