#!/bin/bash
# A person opens a save state on the command line: the window titled
# "screen" shows its frame as level-palette frame draws it; a press on a
# shadowed pixel and on a highlighted one selects the entries they come
# from; a slider step redraws the screen with the new colour. Then, in the
# art window, Open map... with the real file dialog and the layout dialog
# shows a plane map over the state's tiles, each cell on its own line, as
# level-palette render --map draws it; a press on it selects its entry, and
# Show tiles goes back to the sheet.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
LP=$(dirname "$EDITOR_BIN")/level-palette
start_x 1400x900 # room for the three windows side by side
cd "$WORK"

"$TOOLS_DIR/make_scene" shadow_highlight scene.gs0 0x200 >scene.txt ||
  die "the scene was not written"
read -r _ sx sy shadow_entry < <(grep '^shadow ' scene.txt)
read -r _ hx hy highlight_entry < <(grep '^highlight ' scene.txt)
[ -n "$shadow_entry" ] && [ -n "$highlight_entry" ] ||
  die "the scene has no shadowed or no highlighted pixel: $(cat scene.txt)"
"$LP" frame scene.gs0 frame.png || die "level-palette frame failed"


start_editor "$WORK/scene.gs0"
wait_line "$WORK/out.log" "screen: $WORK/scene.gs0, 320 x 224" ||
  fail "no screen line: $(head -c 400 "$WORK/out.log")"
SCREEN=$(wait_window screen) || die "no screen window"
ART=$(wait_window art) || die "no art window for the state's tiles"
# Without a window manager new windows cover the main one: move them.
xdotool windowmove "$SCREEN" 810 0
xdotool windowmove "$ART" 810 300
sleep 0.3
check "the screen window shows what level-palette frame draws" \
  "$(differing "$SCREEN" 0 "$SCREEN_CANVAS_Y" 320 224 frame.png)" 0

xdotool mousemove --window "$SCREEN" "$sx" $((SCREEN_CANVAS_Y + sy)) click 1
wait_line "$WORK/out.log" "editing entry # $shadow_entry" ||
  fail "a press on a shadowed pixel did not select entry $shadow_entry"
xdotool mousemove --window "$SCREEN" "$hx" $((SCREEN_CANVAS_Y + hy)) click 1
wait_line "$WORK/out.log" "editing entry # $highlight_entry" ||
  fail "a press on a highlighted pixel did not select entry $highlight_entry"

# Two steps down on blue: the screen is the frame of the palette with that
# entry's blue 4 lower, in every shade it shows.
"$LP" extract scene.gs0 after.bin || die "level-palette extract failed"
blue=$(od -An -tu1 -j $((2 * highlight_entry)) -N1 after.bin | tr -d ' ')
printf "\\x$(printf %02x $((blue - 4)))" |
  dd of=after.bin bs=1 seek=$((2 * highlight_entry)) conv=notrunc 2>/dev/null
"$LP" frame scene.gs0 after.png --palette after.bin || die "frame --palette failed"
click_at 60 268 # the blue slider's number box
xdotool key Left Left
check "the screen follows the slider" \
  "$(differing "$SCREEN" 0 "$SCREEN_CANVAS_Y" 320 224 after.png)" 0

# A raw map, two cells a row, over the state's tiles: tile 1 on line 2,
# tile 2 on line 1 flipped across, tile 3 on line 3 upside down, tile 4
# on line 0 with priority.
printf '\x40\x01\x28\x02\x70\x03\x80\x04' >map.bin
xdotool mousemove --window "$ART" 55 47 click 1 # Open map...
CHOOSER=$(wait_window "Pick a file") || die "Open map... showed no file dialog"
sleep 0.3
choose_path "$WORK/map.bin"
LAYOUT=$(wait_window "level editor: plane map") || die "no layout dialog"
sleep 0.2
xdotool key ctrl+a
xdotool type 2
xdotool key Return
wait_line "$WORK/out.log" "map: $WORK/map.bin, 2 x 2 cells (raw)" ||
  fail "the map was not opened: $(tail -n 3 "$WORK/out.log")"
dd if=scene.gs0 of=vram.bin bs=1 skip=$((0x12478)) count=65536 2>/dev/null
"$LP" render vram.bin after.bin map.png --map map.bin --map-width 2 ||
  die "level-palette render --map failed"
check "the art window shows the map as level-palette render draws it" \
  "$(differing "$ART" 0 "$ART_CANVAS_Y" 16 16 map.png)" 0
# A press on cell 0's first pixel: line 2, tile 1's first index.
index=$(($(od -An -tu1 -j 32 -N1 vram.bin) >> 4))
xdotool mousemove --window "$ART" 0 "$ART_CANVAS_Y" click 1
wait_line "$WORK/out.log" "editing entry # $((32 + index))" ||
  fail "a press on the map did not select entry $((32 + index))"
xdotool mousemove --window "$ART" 155 47 click 1 # Show tiles
art_lines() { grep -cxF "art: $WORK/scene.gs0, 2048 tiles (save state)" out.log; }
for _ in $(seq 50); do [ "$(art_lines)" -ge 2 ] && break; sleep 0.1; done
check "Show tiles says what it shows again" "$(art_lines)" 2

quit_without_saving
check "the editor ends with 0" "$EXIT_CODE" "0"
finish
