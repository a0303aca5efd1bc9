#!/bin/bash
# The round trip as a user makes it: a save state on the command line, then
# a palette set of three files with spaces in their names (a level palette,
# a colour cycle, a ROM's line) through File/Open palette set... as one
# undo step; a slider change in an entry of each file, then Ctrl+S writes
# exactly those entries back into each file they came from, lengths kept,
# the ROM's checksum fixed; a 4-entry file dropped lands at the selected
# entry; the quit question's Save saves and quits.
source "$(dirname "$0")/lib.sh" "$@"
DRAG_FILES_BIN=$TOOLS_DIR/drag_files
LEVEL_PALETTE=$TOOLS_DIR/../level-palette
start_x 1400x900 # room for the state's art and screen windows beside it
cd "$WORK"

box_x() { echo $((32 + $1 % 16 * 32 + 16)); }
box_y() { echo $((64 + $1 / 16 * 32 + 16)); }
# N copies of the two bytes of a word.
words() { for _ in $(seq "$2"); do printf "$1"; done; }
put() { printf "$3" | dd of="$1" bs=1 seek=$(($2)) conv=notrunc 2>/dev/null; }
# The offsets and new values of the bytes that differ, as "OFFSET:OCTAL ".
changed() { cmp -l "$1" "$2" | awk '{printf "%d:%s ", $1 - 1, $3}'; }

mkdir -p "my pals"
words '\x02\x22' 48 >"my pals/level zone.bin" # 48 entries of $0222
words '\x04\x44' 4 >"my pals/water cycle.bin" # a colour cycle: 4 of $0444
# A ROM with a console header, line $0666 at $8000, its checksum right.
head -c 65536 /dev/zero >"my pals/my game.bin"
put "my pals/my game.bin" 0x100 'SEGA MEGA DRIVE '
put "my pals/my game.bin" 0x1A4 '\x00\x00\xff\xff'
put "my pals/my game.bin" 0x8000 "$(words '\\x06\\x66' 16)"
"$LEVEL_PALETTE" checksum --fix "my pals/my game.bin" >/dev/null 2>&1
# A state whose 64 colours are $0888, little-endian.
head -c $((0x22478)) /dev/zero >state.gs0
put state.gs0 0 'GST'
put state.gs0 0x112 "$(words '\\x88\\x08' 64)"
cat >"my pals/my set.palset" <<'SET'
# level, cycle, and the ROM's line 3
"level zone.bin" at 16
"water cycle.bin" at 37
"my game.bin" at 48 offset $8000
SET
for f in "my pals/level zone.bin" "my pals/water cycle.bin" "my pals/my game.bin" state.gs0; do
  cp "$f" "$f.before"
done

start_editor "$WORK/state.gs0"
wait_line "$WORK/out.log" "opened save state $WORK/state.gs0" ||
  fail "the state did not open: $(head -c 300 "$WORK/out.log")"
# The state's tiles open a window of their own: out of the way. (Its
# registers are all zero, a mode the screen window does not draw.)
ART=$(wait_window art) || die "no art window for the state's tiles"
xdotool windowmove "$ART" 810 0
sleep 0.3

# File/Open palette set..., the dialog, the set.
open_dialog "$OPEN_SET_Y"
choose_path "$WORK/my pals/my set.palset"
SET_NAME="$WORK/my pals/my set.palset"
wait_line "$WORK/out.log" "opened palette set $SET_NAME (3 files)" ||
  fail "the set did not open: $(tail -n 3 "$WORK/out.log")"
check "entry 16 comes from the level file" \
  "$(pixel_when "$WORK/set.png" "$(box_x 16)" "$(box_y 16)" 36,36,36)" "36,36,36"
check "entry 37 from the colour cycle" "$(pixel "$WORK/set.png" "$(box_x 37)" "$(box_y 37)")" "72,72,72"
check "entry 41 from the level again" "$(pixel "$WORK/set.png" "$(box_x 41)" "$(box_y 41)")" "36,36,36"
check "entry 48 from the ROM" "$(pixel "$WORK/set.png" "$(box_x 48)" "$(box_y 48)")" "108,108,108"
check "entry 5 keeps the state's colour" "$(pixel "$WORK/set.png" "$(box_x 5)" "$(box_y 5)")" "144,144,144"

# One undo step takes the whole set back, and redo makes it again.
xdotool key ctrl+z
wait_line "$WORK/out.log" "undo: opening palette set $SET_NAME" || fail "Ctrl+Z did not undo the set"
check "after undo entry 48 is the state's again" \
  "$(pixel_when "$WORK/undo.png" "$(box_x 48)" "$(box_y 48)" 144,144,144)" "144,144,144"
check "and entry 16" "$(pixel "$WORK/undo.png" "$(box_x 16)" "$(box_y 16)")" "144,144,144"
xdotool key ctrl+shift+z
wait_line "$WORK/out.log" "redo: opening palette set $SET_NAME" || fail "Ctrl+Shift+Z did not redo"
check "after redo entry 48 is the ROM's" \
  "$(pixel_when "$WORK/redo.png" "$(box_x 48)" "$(box_y 48)" 108,108,108)" "108,108,108"

# The status line changes with the selection (its text is checked in the
# in-process tests): the strip under the box-size slider.
screenshot "$WORK/status-0.png"
click_at "$(box_x 38)" "$(box_y 38)"
status_changed=no
for _ in $(seq 25); do
  screenshot "$WORK/status-38.png"
  window_origin "$WINDOW"
  a=$(convert "$WORK/status-0.png" -crop "400x20+$((WIN_X + 32))+$((WIN_Y + 426))" -depth 8 rgb:- | md5sum)
  b=$(convert "$WORK/status-38.png" -crop "400x20+$((WIN_X + 32))+$((WIN_Y + 426))" -depth 8 rgb:- | md5sum)
  [ "$a" != "$b" ] && { status_changed=yes; break; }
  sleep 0.2
done
check "the status line follows the selection" "$status_changed" "yes"
dark=$(convert "$WORK/status-38.png" -crop "300x16+$((WIN_X + 34))+$((WIN_Y + 428))" -threshold 30% -format "%[fx:mean<1?1:0]" info:)
check "the status line holds text" "$dark" "1"

# A red step in an entry of each file: 38 (cycle), 20 (level), 50 (ROM),
# 5 (state).
for e in 38 20 50 5; do
  click_at "$(box_x "$e")" "$(box_y "$e")"
  click_at 60 204 # the red slider's number box
  xdotool key Right
  wait_line "$WORK/out.log" "red of entry $e" >/dev/null 2>&1 || true
done
sleep 0.3
xdotool mousemove --window "$WINDOW" 700 550
xdotool key ctrl+s
wait_line "$WORK/out.log" "saved $WORK/state.gs0 (entries 5 to 5)" ||
  fail "Ctrl+S did not save the state: $(tail -n 12 "$WORK/out.log")"
wait_line "$WORK/out.log" "saved $WORK/my pals/level zone.bin (entries 20 to 20)" ||
  fail "Ctrl+S did not save the level file"
wait_line "$WORK/out.log" "saved $WORK/my pals/water cycle.bin (entries 38 to 38)" ||
  fail "Ctrl+S did not save the cycle"
wait_line "$WORK/out.log" "saved $WORK/my pals/my game.bin (entries 50 to 50)" ||
  fail "Ctrl+S did not save the ROM"
check "the level file: entry 20's byte, red 2 -> 4" \
  "$(changed "my pals/level zone.bin.before" "my pals/level zone.bin")" "9:44 "
check "the cycle: entry 38's byte, its length kept" \
  "$(changed "my pals/water cycle.bin.before" "my pals/water cycle.bin") $(stat -c %s "my pals/water cycle.bin")" \
  "3:106  8"
check "the state: entry 5's colour memory, little-endian" \
  "$(changed state.gs0.before state.gs0)" "$((0x112 + 10)):212 "
rom_changes=$(changed "my pals/my game.bin.before" "my pals/my game.bin" || true)
check "the ROM: entry 50's word, and nothing else but the checksum" \
  "$(sed 's/398:[0-9]* //; s/399:[0-9]* //' <<<"$rom_changes")" "$((0x8005)):150 "
sums=$("$LEVEL_PALETTE" checksum "my pals/my game.bin" 2>&1 || true)
check "the ROM's checksum is right" "$(awk '{print ($2 == $4 ? "right" : $0)}' <<<"${sums//,/}")" "right"
check "the ROM keeps its length" "$(stat -c %s "my pals/my game.bin")" "65536"

# A 4-entry file dropped lands at the selected entry, as an import.
words '\x00\x0e' 4 >"four reds.bin"
click_at "$(box_x 9)" "$(box_y 9)"
drag=$("$DRAG_FILES_BIN" "$WINDOW" 300 150 "file://$WORK/four%20reds.bin"$'\r\n' || true)
check "the window takes the drop" "$(echo $drag)" "accepted finished"
wait_line "$WORK/out.log" "pasted 4 entries from entry 9" ||
  fail "the 4 entries did not land at entry 9: $(tail -n 4 "$WORK/out.log")"
check "box 12 is red" "$(pixel_when "$WORK/drop.png" "$(box_x 12)" "$(box_y 12)" 252,0,0)" "252,0,0"
check "box 13 is not" "$(pixel "$WORK/drop.png" "$(box_x 13)" "$(box_y 13)")" "144,144,144"
check "box 0 is not" "$(pixel "$WORK/drop.png" "$(box_x 0)" "$(box_y 0)")" "144,144,144"

# One more change, then the quit question's Save saves it and quits.
cp "my pals/level zone.bin" "level.saved"
click_at "$(box_x 21)" "$(box_y 21)"
click_at 60 204
xdotool key Right
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
DIALOG=$(wait_window "$QUESTION_TITLE") || missing "no question with a change unsaved"
if [ -n "${DIALOG:-}" ]; then
  xdotool mousemove --window "$DIALOG" "$SAVE_BUTTON_X" "$BUTTONS_Y" click 1
  wait_exit
  check "Save, then the editor ends with 0" "$EXIT_CODE" "0"
  check "Save wrote entry 21 into the level file" \
    "$(changed level.saved "my pals/level zone.bin")" "11:44 "
fi
finish
