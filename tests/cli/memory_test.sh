#!/bin/bash
# level-palette's memory follows its input, not the number of problems or
# lines it finds: every command on 16 MiB inputs (the import limit) of the
# shapes that cost the most runs under an address-space limit of 8 times
# the input plus 64 MiB.
# Usage: memory_test.sh LEVEL_PALETTE_BINARY
set -uo pipefail
lp=$(realpath "$1")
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

run() {
  prlimit --as="$limit" "$lp" "$@" >/dev/null 2>"$work/err.txt"
  local status=$?
  # 0 and 1 are answers (1: problems found, or a refusal with a message);
  # anything else is a crash or a failed allocation.
  if [ "$status" -gt 1 ] || grep -q "bad_alloc\|terminate" "$work/err.txt"; then
    echo "FAIL: level-palette $* under $((limit >> 20)) MiB: exit $status:" \
      "$(head -c 300 "$work/err.txt")"
    failures=$((failures + 1))
  fi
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
for to in asm c gpl pal act png bin; do
  run convert ff.bin "out.$to"
  run convert big.asm "out.$to"
  run convert many.gpl "out.$to"
done
run convert ff.bin - --to gpl

[ "$failures" = 0 ] && echo "all commands ran within $((limit >> 20)) MiB"
exit $((failures > 0))
