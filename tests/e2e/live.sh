#!/bin/bash
# The live link with the emulator users run: level-palette live starts
# Debian's blastem on a test ROM that copies its palette buffer ($FFFB00)
# into colour memory every frame; a colour written from standard input is
# seen in the emulator's window, read back from the game's buffer, and
# quitting ends the emulator.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
source "$here/emulator.sh"
start_emulator_test
assemble_rom live

# The colour in the middle of the window, once it is the wanted one or
# after 10 seconds.
middle_when() {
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
# Waits at most 10 s for a line in the output.
output_has() {
  for _ in $(seq 100); do
    grep -qF -- "$1" "$WORK/live.out" && return 0
    sleep 0.1
  done
  return 1
}

mkfifo "$WORK/input"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$LP" live live.bin --game s1 <"$WORK/input" >"$WORK/live.out" 2>"$WORK/live.err" &
LIVE_PID=$!
exec 7>"$WORK/input"
output_has "live: blastem " || die "no emulator: $(cat "$WORK/live.err")"
EMU_PID=$(sed -n 's/^live: blastem \([0-9]*\) on .*/\1/p' "$WORK/live.out")
check "the log names the ROM" "$(grep -c "^live: blastem $EMU_PID on live.bin$" "$WORK/live.out")" 1
for _ in $(seq 200); do
  EMU_WINDOW=$(xdotool search --onlyvisible --name BlastEm 2>/dev/null | head -n 1 || true)
  [ -n "$EMU_WINDOW" ] && break
  sleep 0.1
done
[ -n "$EMU_WINDOW" ] || die "blastem showed no window"
check "the game starts with its own black" "$(middle_when 0,0,0)" "0,0,0"
echo '5: $000E' >&7
check "the colour written shows in the running game" "$(middle_when 255,0,0)" "255,0,0"
echo '5: $0E00' >&7
check "and the next one" "$(middle_when 0,0,255)" "0,0,255"
echo read >&7
output_has 'dc.w $0000,$0000,$0000,$0000,$0000,$0E00' ||
  fail "the game's buffer read back: $(cat "$WORK/live.out")"
echo quit >&7
exec 7>&-
ended=no
for _ in $(seq 100); do
  kill -0 "$LIVE_PID" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
check "quit ends level-palette live" "$ended" yes
wait "$LIVE_PID" 2>/dev/null
check "its exit status" "$?" 0
check "the log's last line" "$(tail -n 1 "$WORK/live.out")" "live: ended"
check "the emulator has quit" "$(kill -0 "$EMU_PID" 2>/dev/null && echo running || echo gone)" gone
EMU_PID=""
finish
