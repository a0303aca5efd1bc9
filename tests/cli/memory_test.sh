#!/bin/bash
# level-palette's memory follows its input, not the number of problems or
# lines it finds, nor the size of what it draws or decodes: every command
# on 16 MiB inputs (the import limit) of the shapes that cost the most, and
# small images that are large once drawn or decoded, runs under an
# address-space limit of 8 times the input plus 64 MiB.
# Usage: memory_test.sh LEVEL_PALETTE_BINARY MAKE_MAP_FIXTURE_BINARY
set -uo pipefail
lp=$(realpath "$1")
make_map_fixture=$(realpath "$2")
work=$(mktemp -d /tmp/level-editor-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
size=$((16 << 20))
limit=$((8 * size + (64 << 20)))
failures=0

cd "$work"
head -c "$size" /dev/zero | tr '\0' '\377' >ff.bin # a stray bit in every word
yes $'\tdc.w $0EEE,$0E00,$00E0,$000E,$0EEE,$0E00,$00E0,$000E' |
  head -c "$size" >big.asm
yes $'\tdc.w $0EEE,A,B,C,D,E,F,G' | head -c "$size" >symbols.asm # all reported
{ echo "GIMP Palette"; head -c $((size - 13)) /dev/zero | tr '\0' '\n'; } \
  >lines.gpl
{ printf 'JASC-PAL\r\n0100\r\n1\r\n0 0 0\r\n'; head -c $((size - 26)) /dev/zero |
  tr '\0' '\n'; } >lines.pal
{ echo "GIMP Palette"; yes $'255 255 255\t$0EEE' | head -c $((size - 13)); } \
  >many.gpl

# Runs level-palette under an address-space limit; fails on a crash or an
# allocation that failed (0 and 1 are answers: problems found, or a
# refusal with a message).
run_within() {
  local within=$1
  shift
  prlimit --as="$within" "$lp" "$@" >/dev/null 2>"$work/err.txt"
  local status=$?
  if [ "$status" -gt 1 ] ||
    grep -q "bad_alloc\|terminate\|not enough memory" "$work/err.txt"; then
    echo "FAIL: level-palette $* under $((within >> 20)) MiB: exit $status:" \
      "$(head -c 300 "$work/err.txt")"
    failures=$((failures + 1))
  fi
}
run() { run_within "$limit" "$@"; }
# The limit for the inputs named: 8 times their size, plus 64 MiB.
limit_of() {
  local bytes
  bytes=$(cat "$@" | wc -c)
  echo $((8 * bytes + (64 << 20)))
}

run check ff.bin
run check --from asm big.asm
run show ff.bin
run show big.asm
run show symbols.asm
run convert symbols.asm out.c
run show lines.gpl
run show lines.pal
run show many.gpl
run diff ff.bin big.asm
run diff many.gpl ff.bin
for to in asm s c h gpl pal act png bin; do
  run convert ff.bin "out.$to"
  run convert big.asm "out.$to"
  run convert many.gpl "out.$to"
done
run convert ff.bin - --to gpl
run fade ff.bin fade.bin --kind to-black
run fade many.gpl fade.png --kind from-white --to png

# A palette set of 16 MiB of lines that cannot be read, after one that
# can: each problem is told as it comes (a few hundred, then a count),
# none kept.
printf '\x00\x0e\x0e\x00' >line.bin
printf '\x00\x02' >red.bin
{ echo "line.bin at 0"; yes 'junk at 99 offset $X' | head -c $((size - 14)); } \
  >junk.palset
run show junk.palset
run check junk.palset
run convert junk.palset out.bin
run diff junk.palset line.bin
run extract junk.palset out.asm
run patch junk.palset red.bin
[ "$(od -An -tx1 line.bin | tr -d ' \n')" = 00020e00 ] ||
  { echo "FAIL: patch of the set did not write line.bin"; failures=$((failures + 1)); }

# Small files that are large once drawn or decoded: 8,192 tiles of one
# indexed PNG of a few KiB, drawn at every zoom; true-colour and swatch
# images of 16 and 64 megapixels' worth of RGBA, imported.
printf '\x00\x00\x00\x0e\x0e\x00' >pal.bin
convert -size 256x2048 xc:red -type Palette PNG8:tiles.png
convert -size 4096x4096 gradient:red-blue PNG24:photo.png
convert -size 8192x2048 xc:blue PNG24:swatch.png
for zoom in 1 2 3 4 5 6 7 8; do
  run_within "$(limit_of tiles.png pal.bin)" render tiles.png pal.bin \
    "zoom$zoom.png" --zoom "$zoom"
  rm -f "zoom$zoom.png"
done
# A 3 KiB Enigma map of 65,536 cells over 64 KiB of noise, 4,096 cells a
# row at zoom 8: a drawing 262,144 pixels wide and a PNG of tens of MiB,
# drawn and written a few rows at a time, with 64 colours.
"$make_map_fixture" wide.eni noise.bin
printf "$(printf '\\x%02x' $(seq 0 2 254))" >colours.bin
run_within "$(limit_of noise.bin colours.bin wide.eni)" render noise.bin \
  colours.bin wide.png --map wide.eni --map-width 4096 --zoom 8
[ "$(head -c 24 wide.png | tail -c 8 | od -An -tx1 | tr -d ' \n')" = \
  0004000000000400 ] ||
  { echo "FAIL: the wide map was not drawn 262,144 by 1,024 pixels"; failures=$((failures + 1)); }
rm -f wide.png
# A Sonic 2 level of 16,384 by 2,048 pixels (its files uncompressed: a
# few tiles and blocks, 256 chunks of block 1, a layout of chunk 1), drawn
# whole at 1x and 2x: its picture as RGB would pass the limit at once.
head -c $((64 * 32)) /dev/zero | tr '\0' '\041' >level_tiles.bin
printf '\x20\x01\x48\x02\x70\x03\x18\x04%.0s' $(seq 16) >level_blocks.bin
printf '\x00\x01%.0s' $(seq $((256 * 64))) >level_chunks.bin
head -c 4096 /dev/zero | tr '\0' '\001' >level_layout.bin
printf '%s\n' version=S2 '[Big]' tilecmp=Uncompressed blockcmp=Uncompressed \
  chunkcmp=Uncompressed layoutcmp=Uncompressed tiles=level_tiles.bin \
  blocks=level_blocks.bin chunks=level_chunks.bin layout=level_layout.bin \
  palette=pal.bin:0:0:3 >level.ini
for zoom in 1 2; do
  run_within "$(limit_of level_tiles.bin level_blocks.bin level_chunks.bin \
    level_layout.bin)" level level.ini Big "level$zoom.png" --zoom "$zoom"
  [ -s "level$zoom.png" ] ||
    { echo "FAIL: level at ${zoom}x wrote no picture"; failures=$((failures + 1)); }
  rm -f "level$zoom.png"
done
run_within "$(limit_of photo.png)" convert photo.png photo.bin
run_within "$(limit_of swatch.png)" convert swatch.png swatch.bin
[ "$(wc -c <swatch.bin)" = 128 ] ||
  { echo "FAIL: the swatch read as $(wc -c <swatch.bin) bytes, not 64 entries"; failures=$((failures + 1)); }

# A picture reduced to the palette lines is held whole: a small multiple
# of its pixels (40 bytes each, plus 64 MiB), whatever its file's size.
convert -size 2048x2048 gradient:red-blue PNG24:picture.png
run_within $((40 * 2048 * 2048 + (64 << 20))) quantise picture.png \
  quantised.png --dither checker --tiles tiles.bin --palette picture.bin
[ -s quantised.png ] && [ -s tiles.bin ] ||
  { echo "FAIL: quantise wrote no picture or tiles"; failures=$((failures + 1)); }

# Below what a command needs, a failed allocation ends it with a message
# and exit 1, never an abort.
prlimit --as=$((24 << 20)) "$lp" convert big.asm small.c 2>"$work/err.txt"
status=$?
if [ "$status" != 1 ] ||
  [ "$(cat "$work/err.txt")" != "level-palette: convert big.asm: not enough memory" ]; then
  echo "FAIL: out of memory: exit $status: $(head -c 300 "$work/err.txt")"
  failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "all commands ran within their limits"
exit $((failures > 0))
