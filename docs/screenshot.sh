#!/bin/bash
# Takes the README's screenshot from the real editor under its own Xvfb: it
# loads a palette through the File menu and the file dialog, selects entry
# 21, and captures the window.
# Usage: docs/screenshot.sh BUILD_DIR OUTPUT.png
build=$(realpath "$1")
output=$(realpath -m "$2")
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/level-editor" \
  "$build/tests"

# Appends one colour word of three levels 0 to 7.
word() {
  printf "\\x$(printf %02x $((2 * $3)))\\x$(printf %02x $((32 * $2 + 2 * $1)))"
}

# Line 0 a grey ramp and the primaries, lines 1 to 3 colour ramps.
{
  for c in 0 1 2 3 4 5 6 7; do word "$c" "$c" "$c"; done
  for rgb in "7 0 0" "0 7 0" "0 0 7" "7 7 0" "0 7 7" "7 0 7" "7 4 0" "4 0 7"; do
    word $rgb
  done
  for c in $(seq 0 15); do word $((c / 2)) $((c / 4)) 0; done
  for c in $(seq 0 15); do word 0 $((c / 2)) $((7 - c / 2)); done
  for c in $(seq 0 15); do word $((7 - c / 2)) 0 $((c / 2)); done
} >"$WORK/palette.bin"

cd "$WORK"
start_x
start_editor
open_dialog "$OPEN_CHARACTER_Y"
choose_path "$WORK/palette.bin"
wait_log_lines 132 || { echo "the palette did not load" >&2; exit 1; }
click_at $((32 + 5 * 32 + 16)) $((64 + 32 + 16)) # entry 21
sleep 0.5
import -window "$WINDOW" "$output"
echo "wrote $output"
