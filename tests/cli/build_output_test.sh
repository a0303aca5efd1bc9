#!/bin/bash
# The source code level-palette writes goes into a build as it stands: the
# GNU assembler for the 68000 (Debian's binutils-m68k-linux-gnu) assembles
# each .s into exactly the palette's bytes with no relocation, and two of
# them link together; gcc compiles two headers in one C file, and a .c,
# with -Wall -Werror; each form reads back as the same words; labels come
# from --name or the output's name.
# Usage: build_output_test.sh LEVEL_PALETTE_BINARY
set -uo pipefail
lp=$(realpath "$1")
work=$(mktemp -d /tmp/level-editor-build.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() { if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', want '$3'"; fi; }

# 64 different well-formed words, and 16 others.
for n in $(seq 0 63); do
  printf "\\x$(printf %02x $((n % 8 * 2)))\\x$(printf %02x $((n / 8 % 8 * 32 + n * 3 % 8 * 2)))"
done >level.bin
head -c 32 level.bin | tr '\000-\377' '\002-\377\000\001' >other.bin
hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }

# Two .s files: each assembles to its bytes, no relocation, both link.
"$lp" convert level.bin "Green Hill Zone.s" || fail "no .s written"
"$lp" convert other.bin cycle.s --name cycle_palette || fail "no second .s"
check "the label comes from the name" \
  "$(grep -c '^green_hill_zone:$' "Green Hill Zone.s")" 1
check "--name gives the label" "$(grep -c '^cycle_palette:$' cycle.s)" 1
m68k-linux-gnu-as -m68000 -o a.o "Green Hill Zone.s" 2>as.txt ||
  fail "the GNU assembler refused it: $(cat as.txt)"
m68k-linux-gnu-as -m68000 -o b.o cycle.s 2>>as.txt ||
  fail "the GNU assembler refused the second: $(cat as.txt)"
m68k-linux-gnu-objcopy -O binary -j .rodata a.o a.bin
check "it assembles to exactly the palette's bytes" "$(hex a.bin)" "$(hex level.bin)"
check "with no relocations" \
  "$(m68k-linux-gnu-objdump -r a.o | grep -c R_68K)" 0
check "and its label is global" \
  "$(m68k-linux-gnu-nm a.o | awk '{print $2, $3}')" "R green_hill_zone"
m68k-linux-gnu-ld -r -o both.o a.o b.o 2>ld.txt ||
  fail "two .s files do not link: $(cat ld.txt)"
"$lp" convert "Green Hill Zone.s" back.bin && cmp -s back.bin level.bin ||
  fail "the .s does not read back as the same words"

# Two headers in one C file, and a .c.
"$lp" convert level.bin "Green Hill Zone.h" || fail "no .h written"
"$lp" convert other.bin 2nd-cycle.h || fail "no second .h"
check "a leading digit gets _" "$(grep -c '_2nd_cycle\[16\]' 2nd-cycle.h)" 1
cat >use.c <<'C'
typedef unsigned short u16;
#include "Green Hill Zone.h"
#include "2nd-cycle.h"
#include "Green Hill Zone.h"
u16 first(void) { return green_hill_zone[0] + _2nd_cycle[15]; }
C
gcc -c -Wall -Werror -o use.o use.c 2>gcc.txt ||
  fail "two headers do not compile together: $(cat gcc.txt)"
"$lp" convert level.bin level.c || fail "no .c written"
printf 'typedef unsigned short u16;\n' >types.h
gcc -c -Wall -Werror -include types.h -o level.o level.c 2>gcc.txt ||
  fail "the .c does not compile: $(cat gcc.txt)"
check "the .c defines its array once" "$(nm level.o | awk '{print $2, $3}')" "R level"
for f in "Green Hill Zone.h" level.c; do
  "$lp" convert "$f" back.bin && cmp -s back.bin level.bin ||
    fail "$f does not read back as the same words"
done
"$lp" convert level.bin level.asm && "$lp" convert level.asm back.bin &&
  cmp -s back.bin level.bin || fail "the .asm does not read back"
check "the .asm keeps its own syntax" "$(sed -n 2,3p level.asm | cut -c1-17)" \
  "$(printf 'level:\n\tdc.w $0000,$0206')"

# A name that is no label is refused.
"$lp" convert level.bin x.s --name 9lives 2>err.txt
check "a --name that is no label is a usage error" "$?" 2
check "saying why" "$(head -n 1 err.txt)" \
  "level-palette: --name is a label: letters, digits and _, not starting with a digit"

[ "$failures" -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
