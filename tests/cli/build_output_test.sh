#!/bin/bash
# The source code level-palette writes goes into a build as it stands: the
# GNU assembler for the 68000 (Debian's binutils-m68k-linux-gnu) assembles
# each .s into exactly the palette's bytes with no relocation, and two of
# them link together; gcc compiles two headers in one C file, and a .c,
# with -Wall -Werror; each form reads back as the same words; labels come
# from --name or the output's name, with "_palette" after a name the
# output's language reserves (every C and C++ keyword, compiled as C and as
# C++, and every register name of the GNU assembler, found from the
# assembler itself).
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

# Names the output's language reserves. C and C++: every keyword, as the
# name of a .c and of a .h, compiled together as C and the headers as C++.
c_keywords="auto break case char const continue default do double else enum
  extern float for goto if inline int long register restrict return short
  signed sizeof static struct switch typedef union unsigned void volatile
  while alignas alignof bool constexpr false nullptr static_assert
  thread_local true typeof typeof_unqual asm main"
cpp_keywords="and and_eq bitand bitor catch char8_t char16_t char32_t class
  compl concept consteval constinit const_cast co_await co_return co_yield
  decltype delete dynamic_cast explicit export friend mutable namespace new
  noexcept not not_eq operator or or_eq private protected public
  reinterpret_cast requires static_cast template this throw try typeid
  typename using virtual wchar_t xor xor_eq"
mkdir reserved && cd reserved
: >all.c
: >headers.c
for word in $c_keywords $cpp_keywords; do
  "$lp" convert ../other.bin "$word.c" && "$lp" convert ../other.bin "$word.h" ||
    fail "no source written for $word"
  cat "$word.c" >>all.c
  printf '#include "%s.h"\n' "$word" >>headers.c
done
check "a keyword's label gets _palette" \
  "$(grep -c '^static const u16 default_palette\[16\]' default.h)" 1
for std in gnu17 c2x; do
  for source in all.c headers.c; do
    gcc -c -std=$std -Wall -Werror -include ../types.h -o out.o $source \
      2>gcc.txt || fail "$source does not compile as $std: $(head -5 gcc.txt)"
  done
done
g++ -c -std=c++20 -Wall -Werror -include ../types.h -o out.o -x c++ headers.c \
  2>gcc.txt || fail "the headers do not compile as C++: $(head -5 gcc.txt)"
# The GNU assembler, with the % before registers optional as SGDK assembles:
# every name it takes for a register (every name in the assembler that it
# refuses as a global label), as the name of a .s, assembled together.
as="m68k-linux-gnu-as -m68000 --register-prefix-optional"
# (Its strings, and their tails: the linker keeps "d0" as the tail of "zd0".)
strings -n 2 "$(command -v m68k-linux-gnu-as)" | grep -oE '[a-z][a-z0-9]*' |
  awk 'length($0) <= 12 { for (i = 1; i < length($0); i++) print substr($0, i) }' |
  grep -E '^[a-z]' | sort -u | sed 's/^/\t.global /' >names.s
$as -o names.o names.s 2>&1 | grep "can't make register symbol global" |
  cut -d: -f2 | while read -r n; do sed -n "${n}s/^\t.global //p" names.s; done \
  >registers.txt
check "the assembler's registers are found" \
  "$(grep -cxE 'd0|a7|sp|pc|sr|ccr|usp|fp|status' registers.txt)" 9
: >all.s
while read -r register; do
  "$lp" convert ../other.bin "$register.s" || fail "no .s written for $register"
  cat "$register.s" >>all.s
done <registers.txt
check "a register's label gets _palette" "$(grep -c '^d0_palette:$' d0.s)" 1
$as -o all.o all.s 2>as.txt ||
  fail "registers' names do not assemble: $(head -5 as.txt)"
# The disassemblies' assemblers: the 68000's registers.
for register in d0 a7 sp pc sr ccr usp; do
  "$lp" convert ../other.bin "$register.asm"
  check "$register.asm is labelled ${register}_palette" \
    "$(sed -n 2p "$register.asm")" "${register}_palette:"
done
"$lp" convert ../other.bin while.s && "$lp" convert ../other.bin while.asm &&
  [ "$(grep -c '^while:$' while.s while.asm | grep -c ':1$')" = 2 ] ||
  fail "a C keyword is no reserved word of assembler"
cd ..
# --name that the output's language reserves is refused, nothing written.
for named in "x.c while a C keyword" "x.h class a C++ keyword" \
  "x.h __x a name C reserves" "x.s D0 a register of the GNU assembler" \
  "x.asm Sp a 68000 register"; do
  read -r out name kind <<<"$named"
  rm -f "$out"
  "$lp" convert level.bin "$out" --name "$name" 2>err.txt
  check "--name $name for $out is a usage error" "$?" 2
  check "saying why" "$(head -n 1 err.txt)" \
    "level-palette: --name is a label, not $kind: $name"
  [ -e "$out" ] && fail "--name $name wrote $out"
done
"$lp" convert level.bin x.s --name while && grep -q '^while:$' x.s ||
  fail "--name while is a label of the GNU assembler"

[ "$failures" -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
