#!/bin/bash
# Builds a libFuzzer target (clang, with AddressSanitizer and UBSan) of a
# reader of outside files and runs it for a bounded time from its corpus
# in tests/fuzz/corpus/NAME. Fails on any crash, leak or sanitizer report.
# The program's objects are kept in CACHE (by the hash of their
# preprocessed source and flags), so that the targets, which share most of
# them, and later runs build each once.
# Usage: tests/fuzz/run.sh SOURCE_DIR NAME SECONDS [CACHE]
set -uo pipefail
src=$(realpath "$1")
name=$2
seconds=$3
work=$(mktemp -d /tmp/level-editor-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
cache=${4:-$work/objects}
max_len=65536
mkdir -p "$cache"
flags=(-std=c++17 -g -O1 -fsanitize=address,undefined
  -fno-sanitize-recover=undefined -I"$src")
# What each target links: the layers it needs, file by file.
io=("$src/io/file_io.cpp" "$src/io/in_place.cpp" "$src/io/paths.cpp"
  "$src/io/platform_posix.cpp")
words=("$src/palette/colour_words.cpp" "$src/palette/colour_text.cpp"
  "$src/palette/numbers.cpp" "$src/palette/levels.cpp")
formats=("$src"/formats/*.cpp)
art=("$src"/art/*.cpp)
# The cycle table of the games is written as palette sets' lines.
game=("$src"/game/*.cpp "$src/formats/palette_set.cpp")
case "$name" in
nemesis) sources=("$src/tests/fuzz/art_decoders_fuzz.cpp" "${art[@]}"
  "${words[@]}" "${io[@]}")
  flags+=(-DFUZZ_DECODER=1) ;;
kosinski) sources=("$src/tests/fuzz/art_decoders_fuzz.cpp" "${art[@]}"
  "${words[@]}" "${io[@]}")
  flags+=(-DFUZZ_DECODER=2) ;;
png_art) sources=("$src/tests/fuzz/art_decoders_fuzz.cpp" "${art[@]}"
  "${words[@]}" "${io[@]}")
  # Mutations would fail libpng's checksums of its chunks before they
  # reached the decoder: the fuzz build ignores them.
  flags+=(-DFUZZ_DECODER=3 -DLEVEL_EDITOR_FUZZING) ;;
palette_readers) sources=("$src/tests/fuzz/palette_readers_fuzz.cpp"
  "${formats[@]}" "${words[@]}" "${io[@]}")
  flags+=(-DLEVEL_EDITOR_FUZZING) ;;
game_files) sources=("$src/tests/fuzz/game_files_fuzz.cpp" "${game[@]}"
  "${art[@]}" "${words[@]}" "${io[@]}") ;;
screen) sources=("$src/tests/fuzz/screen_fuzz.cpp" "${game[@]}" "${art[@]}"
  "${words[@]}" "${io[@]}") ;;
palette_set) sources=("$src/tests/fuzz/palette_set_fuzz.cpp"
  "$src/formats/palette_set.cpp" "${words[@]}" "${io[@]}") ;;
enigma) sources=("$src/tests/fuzz/enigma_fuzz.cpp" "${art[@]}" "${words[@]}"
  "${io[@]}") ;;
picture_png) sources=("$src/tests/fuzz/picture_png_fuzz.cpp" "${art[@]}"
  "${words[@]}" "${io[@]}")
  flags+=(-DLEVEL_EDITOR_FUZZING) ;;
emulator_states) sources=("$src/tests/fuzz/emulator_states_fuzz.cpp"
  "${game[@]}" "${art[@]}" "${words[@]}" "${io[@]}")
  # BlastEm's states are larger than 64 KiB.
  max_len=262144 ;;
zone) sources=("$src/tests/fuzz/zone_fuzz.cpp" "${game[@]}" "${art[@]}"
  "${words[@]}" "${io[@]}") ;;
options) sources=("$src/tests/fuzz/options_fuzz.cpp" "$src/cli/options.cpp"
  "$src/cli/messages.cpp" "${formats[@]}" "${art[@]}" "${words[@]}"
  "$src/palette/fade.cpp" "$src/game/sonic_ram.cpp" "${io[@]}") ;;
*) echo "no fuzz target $name" >&2; exit 2 ;;
esac
# An object of the program in the cache: compiled once, by whichever run
# needs it first (the others wait for it).
object_of() {
  local source=$1 key object
  key=$(clang++ "${flags[@]}" -E "$source" 2>/dev/null | sha1sum | cut -c1-16)
  object=$cache/$(basename "$source" .cpp)-$key.o
  (
    flock 9
    [ -s "$object" ] ||
      { clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$source" \
          -o "$object.$$" && mv "$object.$$" "$object"; }
  ) 9>"$object.lock" >>"$work/build.log" 2>&1
  echo "$object"
}
objects=()
built=yes
for source in "${sources[@]:1}"; do
  object=$(object_of "$source")
  [ -s "$object" ] || built=no
  objects+=("$object")
done
if [ "$built" = no ] || ! clang++ "${flags[@]}" -fsanitize=fuzzer \
  "${sources[0]}" "${objects[@]}" -lpng -lz -o "$work/fuzz" 2>>"$work/build.log"; then
  cat "$work/build.log" >&2
  echo "FAIL: the $name fuzz target did not build" >&2
  exit 1
fi
# The corpus is copied: what the run adds stays out of the tree.
mkdir "$work/corpus"
cp "$src/tests/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null
cd "$work"
if ./fuzz -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 corpus >run.log 2>&1; then
  grep -E "stat::number_of_executed_units|stat::new_units_added" run.log
  echo "$name: no fault in $seconds s"
  exit 0
fi
tail -n 60 run.log >&2
echo "FAIL: the $name fuzz target found a fault" >&2
exit 1
