#!/bin/bash
# A swatch exported by level-palette and saved again by other tools
# (ImageMagick as RGB and as an indexed PNG of its own table, netpbm through
# PNM) reads back as the same words: a swatch is read by its cells.
# Usage: tools_test.sh LEVEL_PALETTE_BINARY
set -uo pipefail
lp=$(realpath "$1")
work=$(mktemp -d /tmp/level-editor-tools.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# 64 different well-formed words.
{
  echo "palette:"
  for line in 0 1 2 3; do
    words=""
    for e in $(seq 0 15); do
      n=$((line * 16 + e))
      words+=$(printf '$0%X%X%X,' $(((n / 8 % 8) * 2)) $(((n % 8) * 2)) $(((n * 3 % 8) * 2)))
    done
    echo "	dc.w ${words%,}"
  done
} >pal.asm
"$lp" convert pal.asm pal.bin || fail "pal.asm did not convert"
"$lp" convert pal.bin swatch.png || fail "the swatch was not written"

check_back() {
  local label=$1 file=$2
  [ -s "$file" ] || { fail "$label: no file"; return; }
  "$lp" convert "$file" back.bin 2>err.txt || { fail "$label: $(cat err.txt)"; return; }
  cmp -s pal.bin back.bin || fail "$label: the words changed: $("$lp" diff pal.bin back.bin)"
}
convert swatch.png -type TrueColor PNG24:rgb.png
check_back "ImageMagick RGB" rgb.png
convert swatch.png -define png:color-type=6 PNG32:rgba.png
check_back "ImageMagick RGBA" rgba.png
convert swatch.png -type Palette PNG8:indexed.png
check_back "ImageMagick indexed" indexed.png
pngtopnm swatch.png | pnmtopng >netpbm.png 2>/dev/null
check_back "netpbm" netpbm.png
convert swatch.png -scale 200% PNG24:large.png # 16 by 16 pixel cells
check_back "ImageMagick scaled" large.png

[ "$failures" = 0 ] && echo "every re-saved swatch reads back exactly"
exit $((failures > 0))
