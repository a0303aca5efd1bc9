# The emulator of the end-to-end tests, Debian's blastem, on this test's X
# server: the test ROM it runs, its settings, and starting and ending it.
# Source after lib.sh.

EMU_PID=""
EMU_WINDOW=""

# What every emulator test does first: its own X server, its work folder
# as the current one, level-palette as $LP and the test ROM assembled.
start_emulator_test() {
  LP=$(dirname "$EDITOR_BIN")/level-palette
  start_x
  cd "$WORK" || die "no work folder"
  assemble_test_rom
}

# Assembles tests/e2e/blastem/NAME.s (with the macros of console.inc
# beside it) into $WORK/OUT.bin, and its object into $WORK/NAME.o.
assemble_rom() {
  local name=$1 out=${2:-$1}
  m68k-linux-gnu-as -m68000 -I "$TESTS_SOURCE/e2e/blastem" -o "$WORK/$name.o" \
    "$TESTS_SOURCE/e2e/blastem/$name.s" || die "the $name ROM did not assemble"
  m68k-linux-gnu-ld -Ttext=0 --oformat=binary -o "$WORK/$out.bin" \
    "$WORK/$name.o" 2>/dev/null
}

# Assembles the test ROM (tests/e2e/blastem/backdrop.s) into
# $WORK/backdrop.bin; sets ROM_LOOP, the address of its endless loop.
assemble_test_rom() {
  assemble_rom backdrop
  ROM_LOOP=0x$(m68k-linux-gnu-nm "$WORK/backdrop.o" | awk '$3 == "forever" {print $1}')
}

# Writes the emulator's settings: no OpenGL, GST save states (its own
# when STATE_FORMAT=native), and with a width (of the whole frame, border
# included) a window of exactly twice the frame, its border shown, so that
# each pixel of the console is 2 by 2 pixels of the window. The window is
# 486 lines high (twice the 243 of a frame and its border), or the height
# given: an interlaced frame's two fields are woven into 480 lines, each a
# line of the window at 480.
emulator_settings() {
  mkdir -p "$WORK/home/.config/blastem"
  local sizes=()
  if [ -n "${1:-}" ]; then
    sizes=(-e 's/^\taspect .*/\taspect stretch/'
      -e "s/^\twidth .*/\twidth $((2 * $1))\n\theight ${2:-486}/"
      -e 's/^\t\t\t\(top\|bottom\|left\|right\) [0-9]*$/\t\t\t\1 0/')
  fi
  sed -e 's/^\tgl on/\tgl off/' \
    -e "s/^\tstate_format native/\tstate_format ${STATE_FORMAT:-gst}/" \
    "${sizes[@]}" /etc/blastem/default.cfg >"$WORK/home/.config/blastem/blastem.cfg"
}

# Ends the emulator: asked to, then made to if it has not gone in 5 s.
stop_emulator() {
  [ -n "$EMU_PID" ] || return 0
  kill "$EMU_PID" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$EMU_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$EMU_PID" 2>/dev/null || true
  wait "$EMU_PID" 2>/dev/null || true
  EMU_PID=""
}
trap 'stop_emulator; cleanup' EXIT

# Runs the emulator with these arguments and waits, at most 20 seconds,
# for its window; sets EMU_WINDOW, or ends the test saying why.
emulate() {
  HOME=$WORK/home SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    /usr/games/blastem -g "$@" >"$WORK/blastem.log" 2>&1 &
  EMU_PID=$!
  EMU_WINDOW=""
  for _ in $(seq 200); do
    EMU_WINDOW=$(xdotool search --onlyvisible --name BlastEm 2>/dev/null | head -n 1 || true)
    [ -n "$EMU_WINDOW" ] && return 0
    kill -0 "$EMU_PID" 2>/dev/null || break
    sleep 0.1
  done
  local how="still running"
  kill -0 "$EMU_PID" 2>/dev/null || how="ended"
  die "blastem $* showed no window (the emulator has $how): $(tail -n 5 "$WORK/blastem.log")"
}

# Assembles the scene ROM (tests/e2e/blastem/scene.s) into
# $WORK/scene_loader.bin, which make_scene fills with a scene.
assemble_scene_rom() {
  assemble_rom scene scene_loader
}

# Runs Debian's Mednafen on a ROM in a home of its own: no sound, no
# OpenGL, no smoothing, its messages not drawn over the picture, and a
# window of exactly twice the active display with no border. Waits at
# most 20 seconds for its window; sets EMU_PID and EMU_WINDOW.
mednafen() {
  mkdir -p "$WORK/mednafen"
  HOME=$WORK/mednafen SDL_AUDIODRIVER=dummy /usr/games/mednafen -sound 0 \
    -video.driver softfb -video.fs 0 -md.videoip 0 -md.stretch 0 \
    -md.correct_aspect 0 -md.xscale 2 -md.yscale 2 -md.special none \
    -osd.message_display_time 0 -osd.state_display_time 0 \
    "$@" >"$WORK/mednafen.log" 2>&1 &
  EMU_PID=$!
  EMU_WINDOW=""
  for _ in $(seq 200); do
    EMU_WINDOW=$(xdotool search --classname mednafen 2>/dev/null | head -n 1 || true)
    [ -n "$EMU_WINDOW" ] && return 0
    kill -0 "$EMU_PID" 2>/dev/null || break
    sleep 0.1
  done
  die "mednafen $* showed no window: $(tail -n 5 "$WORK/mednafen.log")"
}

# Takes the emulator's window into a file; false when it has none (import
# would wait for a click without a window to take). A window that has gone
# is looked for again: the emulator may have put a new one in its place.
emulator_shot() {
  if ! xwininfo -id "$EMU_WINDOW" >/dev/null 2>&1; then
    EMU_WINDOW=$(xdotool search --onlyvisible --name BlastEm 2>/dev/null | head -n 1 || true)
    [ -n "$EMU_WINDOW" ] && xwininfo -id "$EMU_WINDOW" >/dev/null 2>&1 || return 1
  fi
  timeout 10 import -window "$EMU_WINDOW" "$1" 2>/dev/null
}
