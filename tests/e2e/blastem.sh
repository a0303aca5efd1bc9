#!/bin/bash
# With the emulator users test in: Debian's blastem runs a test ROM (a
# dozen instructions that copy a palette from the ROM into colour memory
# and show entry 5 as the backdrop) under Xvfb. A screenshot proves that
# what level-palette patched into the ROM, and into a save state the
# emulator wrote, is what the game shows, and that the state the emulator
# wrote is read right.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
source "$here/emulator.sh"
start_emulator_test
emulator_settings

# A palette of 64 entries with entry 5 one colour.
palette() { head -c 128 /dev/zero >"$1"; printf "$2" | dd of="$1" bs=1 seek=10 conv=notrunc 2>/dev/null; }
palette red.bin '\x00\x0e'
palette green.bin '\x00\xe0'
palette blue.bin '\x0e\x00'

# The colour the emulator's window shows in its middle, once it is the
# wanted one or after 10 seconds; "no window" when it has gone.
backdrop_when() {
  local got=""
  for _ in $(seq 50); do
    emulator_shot "$WORK/emu.png" || { echo "no window"; return; }
    got=$(convert "$WORK/emu.png" -gravity center -crop 1x1+0+0 -depth 8 txt:- 2>/dev/null |
      sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
    [ "$got" = "$1" ] && break
    sleep 0.2
  done
  echo "$got"
}

"$LP" patch backdrop.bin red.bin --offset '$400' 2>/dev/null || fail "patching red into the ROM failed"
emulate backdrop.bin
check "the game shows the red the ROM holds" "$(backdrop_when 255,0,0)" "255,0,0"
# The emulator's own save state, in the GST format.
xdotool mousemove --window "$EMU_WINDOW" 50 50
xdotool key grave
state=""
for _ in $(seq 50); do
  state=$(find "$WORK/home" -name '*.gst' | head -n 1)
  [ -n "$state" ] && [ "$(stat -c %s "$state")" -ge $((0x22478)) ] && break
  sleep 0.2
done
stop_emulator
[ -n "$state" ] || { fail "blastem wrote no save state"; finish; }
check "the state blastem wrote holds entry 5 as red" \
  "$("$LP" extract "$state" - --to asm | sed -n 3p | cut -d, -f6)" '$000E'

# What level-palette patched into the ROM is what the game shows.
"$LP" patch backdrop.bin green.bin --offset '$400' 2>/dev/null || fail "patching green failed"
check "the ROM's checksum is right" "$("$LP" checksum backdrop.bin >/dev/null && echo ok)" "ok"
emulate backdrop.bin
check "the game shows the green patched into the ROM" "$(backdrop_when 0,255,0)" "0,255,0"
stop_emulator

# And what it patched into the emulator's state, loaded with -s.
"$LP" patch "$state" blue.bin || fail "patching the state failed"
emulate -s "$state" backdrop.bin
check "the state shows the blue patched into it" "$(backdrop_when 0,0,255)" "0,0,255"
stop_emulator
finish
