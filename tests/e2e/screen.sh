#!/bin/bash
# The screen of a save state against the video chip, through the emulator
# that draws it: for each scene the tests build (planes, scrolling, window,
# sprites with their limits and masking, shadow and highlight; H40 and
# H32; interlace modes 1 and 2), a GST state whose 68000 loops in the test ROM is loaded into
# Debian's blastem, and every pixel of the active display in its window
# must be the colour of the entry and shade that level-palette frame and
# the editor find, as level-palette frame's own PNG must be too.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
source "$here/emulator.sh"
start_emulator_test

# The emulator's frame keeps a border of 13 pixels left and 14 right, 11
# lines above and 8 below the active display; its window here is twice it.
# In an interlace mode it weaves the two fields, line by line, into the
# window's lines: in mode 1 each line of the frame twice, in mode 2 each
# of its 448 lines once (the 22 lines above still the border's 11 twice).
for scene in ${SCENES:-planes line_scroll cell_scroll window window_h32 sprites \
  sprites_h32 shadow_highlight interlace_1 interlace_2 interlace_2_sprites}; do
  "$TOOLS_DIR/make_scene" "$scene" "$scene.gs0" "$ROM_LOOP" >"$scene.txt" ||
    die "the $scene scene was not written"
  size=$(head -n 1 "$scene.txt")
  width=${size%x*}
  height=${size#*x}
  scale=2
  [ "$height" -gt 240 ] && scale=2x1
  "$LP" frame "$scene.gs0" "$scene.png" || fail "$scene: level-palette frame failed"
  if grep -qx interlaced "$scene.txt"; then
    emulator_settings $((width + 27)) 480
  else
    emulator_settings $((width + 27))
  fi
  emulate -s "$WORK/$scene.gs0" backdrop.bin
  # The emulator shows the state once it has run a frame: compare until
  # the picture agrees, for at most 30 seconds (a busy two-core machine
  # has taken more than 10 to show one).
  agreed=no
  deadline=$((SECONDS + 30))
  echo "no screenshot of the emulator's window was taken" >"$WORK/compare.txt"
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! emulator_shot "$WORK/shot.png"; then
      kill -0 "$EMU_PID" 2>/dev/null || { echo "the emulator ended" >>"$WORK/compare.txt"; break; }
      sleep 0.2
      continue
    fi
    if "$TOOLS_DIR/compare_screen" "$scene.gs0" shot.png $scale 26 22 "$scene.png" \
      >"$WORK/compare.txt"; then
      agreed=yes
      break
    fi
    sleep 0.2
  done
  [ "$agreed" = yes ] || cat "$WORK/compare.txt" >&2
  [ -n "${KEEP_SHOTS:-}" ] && cp shot.png "$KEEP_SHOTS/$scene.png" && cp "$scene.gs0" "$KEEP_SHOTS/"
  check "$scene: every pixel is the emulator's" "$agreed" yes
  stop_emulator
done
finish
