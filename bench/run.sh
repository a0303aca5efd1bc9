#!/bin/bash
# Measures the editor against the bare FLTK window, side by side in one run
# on a private Xvfb, and prints a table of medians and ratios editor/bare.
# Each program is timed alone, after a warm-up, the two taking turns at
# going first.
# Informational only: nothing here fails on a time.
# Usage: bench/run.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-9}
work=$(mktemp -d /tmp/level-editor-bench.XXXXXX)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp -br 3>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
export HOME=$work # no user preferences of the machine's

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Start-up time and peak memory: one warm-up start of each (page cache,
# fonts), then runs in which the two programs take turns at going first.
"$build/bench/bench-startup" "$build/level-editor" >/dev/null
"$build/bench/bench-startup" "$build/bench/bare-window" >/dev/null
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then
    "$build/bench/bench-startup" "$build/level-editor" >>"$work/editor.startup"
    "$build/bench/bench-startup" "$build/bench/bare-window" >>"$work/bare.startup"
  else
    "$build/bench/bench-startup" "$build/bench/bare-window" >>"$work/bare.startup"
    "$build/bench/bench-startup" "$build/level-editor" >>"$work/editor.startup"
  fi
done
editor_ms=$(cut -d' ' -f1 "$work/editor.startup" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare.startup" | median)
editor_kib=$(cut -d' ' -f2 "$work/editor.startup" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare.startup" | median)

# Mode switch and slider step, with the editor's log going to a pipe.
"$build/bench/bench-operations" 2>"$work/operations" | cat >/dev/null
read -r _ editor_switch bare_switch batches ops < <(grep '^mode_switch' "$work/operations")
read -r _ editor_step bare_step _ _ < <(grep '^slider_step' "$work/operations")

# The art window's slider step against one image upload; the decoders in
# process.
"$build/bench/bench-art" 2>"$work/art" | cat >/dev/null
read -r _ art_step image_step art_batches art_ops < <(grep '^art_slider_step' "$work/art")
read -r _ nemesis_us _ < <(grep '^nemesis_2048_tiles' "$work/art")
read -r _ kosinski_us _ < <(grep '^kosinski_64_kib' "$work/art")

# The screen window's slider step against one image upload; the frame and
# the Enigma decoder in process. bench-screen leaves its scene's state for
# level-palette frame.
"$build/bench/bench-screen" "$work/scene.gs0" 2>"$work/screen" | cat >/dev/null
read -r _ screen_step screen_image_step screen_batches screen_ops < <(grep '^screen_slider_step' "$work/screen")
read -r _ main_part < <(grep '^main_window_step' "$work/screen")
read -r _ screen_part < <(grep '^screen_redraw' "$work/screen")
read -r _ draw_us shaded_us < <(grep '^frame_80_sprites' "$work/screen")
read -r _ enigma_us enigma_bytes < <(grep '^enigma_64_by_32' "$work/screen")

# A zone: opening it and drawing its level in process, a slider step with
# the level window open against one image upload. bench-zone leaves the
# zone's files for level-palette level.
"$build/bench/bench-zone" "$work/zone" 2>"$work/zone.txt" | cat >/dev/null
read -r _ open_us decode_us < <(grep '^zone_open' "$work/zone.txt")
read -r _ level_w level_h entries_us xrgb_us rgb_us < <(grep '^level_draw' "$work/zone.txt")
read -r _ level_step level_image_step level_batches level_ops level_rows < <(grep '^level_slider_step' "$work/zone.txt")

# A played cycle frame against a slider step of the same entry, with the
# screen window open.
"$build/bench/bench-time" "$work" 2>"$work/time" | cat >/dev/null
read -r _ frame_one step_one time_batches time_ops < <(grep '^played_frame ' "$work/time")
read -r _ frame_four _ _ _ < <(grep '^played_frame_4' "$work/time")

# level-palette render of 2,048 tiles at zoom 1 (the state's video memory)
# and frame of that state, against level-palette --version (starting the
# program and nothing else).
lp=$build/level-palette
dd if="$work/scene.gs0" of="$work/tiles.bin" bs=4096 skip=$((0x12478)) count=16 \
  iflag=skip_bytes 2>/dev/null
"$lp" extract "$work/scene.gs0" "$work/pal.bin"
cli_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f\n", (b - a) / 1e6}'
}
for ((i = 0; i < runs; i++)); do
  cli_ms "$lp" --version >>"$work/version.ms"
  cli_ms "$lp" render "$work/tiles.bin" "$work/pal.bin" "$work/tiles.png" >>"$work/render.ms"
  cli_ms "$lp" frame "$work/scene.gs0" "$work/frame.png" >>"$work/frame.ms"
  cli_ms "$lp" level "$work/zone/levels/SonLVL.ini" "Green Hill Sized" \
    "$work/level.png" --region 0,400,640,448 >>"$work/level.ms"
done
version_ms=$(median <"$work/version.ms")
render_ms=$(median <"$work/render.ms")
frame_ms=$(median <"$work/frame.ms")
level_ms=$(median <"$work/level.ms")

frame_us=16667
row() { printf '%-52s %10s %10s %8s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
each="median of $batches batches of $ops"
row "measure" editor bare ratio
row "start-up to first draw (ms, median of $runs)" "$editor_ms" "$bare_ms" "$(ratio "$editor_ms" "$bare_ms")"
row "peak resident memory (KiB, median of $runs)" "$editor_kib" "$bare_kib" "$(ratio "$editor_kib" "$bare_kib")"
row "mode switch (us, $each)" "$editor_switch" "$bare_switch" "$(ratio "$editor_switch" "$bare_switch")"
row "colour slider step (us, $each)" "$editor_step" "$bare_step" "$(ratio "$editor_step" "$bare_step")"
row "slider step, art window of 2048 tiles at 2x (us)" "$art_step" "$image_step" "$(ratio "$art_step" "$image_step")"
echo "  (against one 512 by 512 image upload a step; median of $art_batches batches of $art_ops)"
echo "decoding in process: 2048 Nemesis tiles ${nemesis_us} us, 64 KiB of Kosinski ${kosinski_us} us (median of 31)"
row "slider step, screen window of 320x224 (us)" "$screen_step" "$screen_image_step" "$(ratio "$screen_step" "$screen_image_step")"
echo "  (against one 320 by 224 image upload a step; median of $screen_batches batches of $screen_ops)"
row "  its main window part (us)" "$main_part" "$screen_image_step" "$(ratio "$main_part" "$screen_image_step")"
row "  its screen window part (us)" "$screen_part" "$screen_image_step" "$(ratio "$screen_part" "$screen_image_step")"
echo "drawing a frame of 80 sprites in process: ${draw_us} us, ${shaded_us} us with shadow/highlight (median of 101)"
echo "decoding a 64 by 32 Enigma map of every kind of run ($enigma_bytes bytes): ${enigma_us} us (median of 101)"
row "opening a zone in process (us, median of 31)" "$open_us" "$decode_us" "$(ratio "$open_us" "$decode_us")"
echo "  (against decoding its files alone: 830 Nemesis tiles, 439 Enigma blocks, 82 Kosinski chunks)"
pixels=$((level_w * level_h))
mps() { awk -v p="$pixels" -v t="$1" 'BEGIN {printf "%.0f", p / t}'; }
echo "drawing a ${level_w}x${level_h} level in process (median of 11): entries ${entries_us} us" \
  "($(mps "$entries_us") Mpx/s), with 0x00RRGGBB colours $(awk -v a="$entries_us" -v b="$xrgb_us" 'BEGIN {print a + b}') us" \
  "($(mps "$(awk -v a="$entries_us" -v b="$xrgb_us" 'BEGIN {print a + b}')") Mpx/s)," \
  "with RGB $(awk -v a="$entries_us" -v b="$rgb_us" 'BEGIN {print a + b}') us" \
  "($(mps "$(awk -v a="$entries_us" -v b="$rgb_us" 'BEGIN {print a + b}')") Mpx/s)"
row "slider step, level window of 640x448 (us)" "$level_step" "$level_image_step" "$(ratio "$level_step" "$level_image_step")"
echo "  (against one 640 by 448 image upload a step; median of $level_batches batches of $level_ops; $level_rows of its rows put again)"
row "played cycle frame of one entry (us)" "$frame_one" "$step_one" "$(ratio "$frame_one" "$step_one")"
row "played cycle frame of four entries (us)" "$frame_four" "$step_one" "$(ratio "$frame_four" "$step_one")"
echo "  (against a slider step of the same entry, the screen window open; median of $time_batches batches of $time_ops)"
row "level-palette (ms, median of $runs)" command --version ratio
row "  render of 2048 tiles at zoom 1" "$render_ms" "$version_ms" "$(ratio "$render_ms" "$version_ms")"
row "  frame of a 320x224 state" "$frame_ms" "$version_ms" "$(ratio "$frame_ms" "$version_ms")"
row "  level of a 640x448 region (sky and ground)" "$level_ms" "$version_ms" "$(ratio "$level_ms" "$version_ms")"
echo
echo "Start-up runs from exec until the window is mapped and its menu bar painted;"
echo "each timed operation ends when the X server has finished drawing it."
echo "One frame at 60 Hz is $frame_us us: a mode switch takes" \
  "$(ratio "$editor_switch" "$frame_us") frames, a slider step $(ratio "$editor_step" "$frame_us")."
