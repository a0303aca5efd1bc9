#!/bin/bash
# The emulators' own save states, with the emulators users run: Debian's
# blastem saves its native state of a scene (loaded as a GST state) and
# Debian's mednafen its compressed one (of the scene written through the
# chip's ports by the scene ROM). Each state's screen must be the
# emulator's window pixel by pixel; a colour patched into it is then seen
# in the window once the same emulator has loaded it back (mednafen loads
# only from its slot file, with its load key).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
source "$here/emulator.sh"
start_emulator_test
assemble_scene_rom

# Compares the window with a state's screen until they agree, for at
# most 30 seconds; ARGS go before the state (--mednafen); true when they
# did. The last comparison is in compare.txt.
agrees_with() {
  local deadline=$((SECONDS + 30)) state=$1 left=$2 top=$3
  shift 3
  echo "no screenshot of the emulator's window was taken" >"$WORK/compare.txt"
  while [ "$SECONDS" -lt "$deadline" ]; do
    if emulator_shot "$WORK/shot.png" &&
      "$TOOLS_DIR/compare_screen" "$@" "$state" "$WORK/shot.png" 2 "$left" "$top" \
        >"$WORK/compare.txt"; then
      return 0
    fi
    kill -0 "$EMU_PID" 2>/dev/null || { echo "the emulator ended" >>"$WORK/compare.txt"; break; }
    sleep 0.2
  done
  cat "$WORK/compare.txt" >&2
  return 1
}

# Waits at most 10 s for a file matching a pattern under a folder to be
# written and to stop growing; prints its path.
saved_file() {
  local found="" size=-1
  for _ in $(seq 50); do
    found=$(find "$1" -name "$2" 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then
      local now
      now=$(stat -c %s "$found")
      [ "$now" -gt 0 ] && [ "$now" = "$size" ] && { echo "$found"; return 0; }
      size=$now
    fi
    sleep 0.2
  done
  echo "$found"
}

# A palette of all 64 entries: the state's own, with entry 33 (the scene's
# backdrop, line 2 entry 1) red.
red_backdrop() {
  "$LP" extract "$1" "$2" 2>/dev/null || return 1
  printf '\x00\x0e' | dd of="$2" bs=1 seek=66 conv=notrunc 2>/dev/null
}

"$TOOLS_DIR/make_scene" planes planes.gs0 "$ROM_LOOP" >/dev/null ||
  die "the scene was not written"
"$TOOLS_DIR/make_scene" planes planes_mednafen.gs0 0 scene_loader.bin planes.bin \
  >/dev/null || die "the scene ROM was not written"

# BlastEm: the scene as a GST state, saved again in its own format.
STATE_FORMAT=native emulator_settings $((320 + 27))
emulate -s "$WORK/planes.gs0" backdrop.bin
agrees_with planes.gs0 26 22 || fail "blastem did not show the scene"
xdotool mousemove --window "$EMU_WINDOW" 50 50
xdotool key grave
state=$(saved_file "$WORK/home" quicksave.state)
[ -n "$state" ] || die "blastem wrote no state of its own"
check "blastem's state begins with its signature" "$(head -c 6 "$state")" BLSTSZ
check "blastem's state is the window, pixel by pixel" \
  "$(agrees_with "$state" 26 22 && echo yes)" yes
stop_emulator
"$LP" frame "$state" blastem.png || fail "level-palette frame of blastem's state failed"
"$LP" frame planes.gs0 planes.png
check "its frame is the scene's" "$(cmp -s blastem.png planes.png && echo same)" same
red_backdrop "$state" red.bin || fail "extracting blastem's state failed"
"$LP" patch "$state" red.bin || fail "patching blastem's state failed"
emulate -s "$state" backdrop.bin
check "blastem shows the colour patched into its state" \
  "$(agrees_with "$state" 26 22 && echo yes)" yes
check "the backdrop is red in its window" \
  "$(convert "$WORK/shot.png" -crop 1x1+4+4 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" "#FF0000"
stop_emulator

# Mednafen: the scene ROM writes the scene; its state is saved with F5,
# loaded back with F7.
mednafen planes.bin
agrees_with planes_mednafen.gs0 0 0 --mednafen || fail "mednafen did not show the scene"
xdotool key --window "$EMU_WINDOW" F5
state=$(saved_file "$WORK/mednafen/.mednafen/mcs" '*.mc0')
[ -n "$state" ] || die "mednafen wrote no state"
check "mednafen's state is compressed" "$(head -c 2 "$state" | od -An -tx1 | tr -d ' ')" 1f8b
check "mednafen's state is the window, pixel by pixel" \
  "$(agrees_with "$state" 0 0 --mednafen && echo yes)" yes
red_backdrop "$state" red.bin || fail "extracting mednafen's state failed"
"$LP" patch "$state" red.bin || fail "patching mednafen's state failed"
check "the patched state is still compressed" \
  "$(head -c 2 "$state" | od -An -tx1 | tr -d ' ')" 1f8b
xdotool key --window "$EMU_WINDOW" F7
check "mednafen shows the colour patched into its state" \
  "$(agrees_with "$state" 0 0 --mednafen && echo yes)" yes
check "the backdrop is red in its window" \
  "$(convert "$WORK/shot.png" -crop 1x1+0+0 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" "#EE0000"
stop_emulator
finish
