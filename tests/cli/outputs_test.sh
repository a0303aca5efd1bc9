#!/bin/bash
# level-palette's outputs as a shell hands them over: a path that names an
# open descriptor is that stream (never a file replaced), and a byte that
# does not get to standard output is a failure, told, with exit 1.
# Usage: outputs_test.sh LEVEL_PALETTE_BINARY
set -uo pipefail
lp=$(realpath "$1")
work=$(mktemp -d /tmp/level-editor-outputs.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
exec 9>&1 # the test's own output, whatever a check redirects
fail() { echo "FAIL: $*" >&9; failures=$((failures + 1)); }

# 16 well-formed words, and the assembler they convert to.
printf '\x00\x00\x0e\xee\x00\x0e\x00\xe0\x0e\x00\x02\x22\x04\x44\x06\x66' \
  >"$work/in.bin"
printf '\x08\x88\x0a\xaa\x0c\xcc\x00\x02\x00\x20\x02\x00\x00\x04\x00\x40' \
  >>"$work/in.bin"
"$lp" convert "$work/in.bin" - >"$work/expected.asm" || fail "convert to -"

# Appending: the earlier contents stay, and the file is the same file.
echo "earlier line" >"$work/all.txt"
inode=$(stat -c %i "$work/all.txt")
"$lp" convert "$work/in.bin" /dev/stdout --to asm >>"$work/all.txt" ||
  fail "convert to /dev/stdout exited $?"
{ echo "earlier line"; cat "$work/expected.asm"; } >"$work/want.txt"
cmp -s "$work/all.txt" "$work/want.txt" || fail "/dev/stdout >> lost lines"
[ "$(stat -c %i "$work/all.txt")" = "$inode" ] || fail "all.txt was replaced"

# Between other output in one redirection, and through /dev/fd/N.
{ echo first; "$lp" convert "$work/in.bin" /dev/stdout; echo last; } \
  >"$work/out.txt"
{ echo first; cat "$work/expected.asm"; echo last; } >"$work/want.txt"
cmp -s "$work/out.txt" "$work/want.txt" || fail "first/last lines lost"
"$lp" convert "$work/in.bin" /dev/fd/3 --to asm 3>"$work/fd.txt" ||
  fail "convert to /dev/fd/3"
cmp -s "$work/fd.txt" "$work/expected.asm" || fail "/dev/fd/3 wrong bytes"
"$lp" convert "$work/in.bin" /proc/self/fd/3 --to asm 3>"$work/fd.txt" ||
  fail "convert to /proc/self/fd/3"
cmp -s "$work/fd.txt" "$work/expected.asm" || fail "/proc/self/fd/3 bytes"

# A binary format to a stream that is no terminal goes as it is, as to
# '-': after the earlier lines.
echo "earlier line" >"$work/all.txt"
"$lp" convert "$work/in.bin" /dev/stdout --to bin >>"$work/all.txt" \
  2>"$work/err.txt" || fail "bin to /dev/stdout exited $?: $(cat "$work/err.txt")"
{ echo "earlier line"; cat "$work/in.bin"; } >"$work/want.txt"
cmp -s "$work/all.txt" "$work/want.txt" || fail "bin to /dev/stdout >> wrote other bytes"

# Standard output that takes nothing: every command says so and exits 1.
check_lost() {
  local want=$1 label=$2
  shift 2
  "$@" 2>"$work/err.txt"
  local status=$?
  [ "$status" = 1 ] || fail "$label exited $status, not 1"
  grep -qxF "level-palette: standard output: $want" "$work/err.txt" ||
    fail "$label said: $(cat "$work/err.txt")"
}
full="No space left on device"
closed="Bad file descriptor"
check_lost "$full" "check > /dev/full" "$lp" check "$work/in.bin" >/dev/full
check_lost "$full" "show > /dev/full" "$lp" show "$work/in.bin" >/dev/full
printf '\x00\x02' >"$work/other.bin"
check_lost "$full" "diff (differing) > /dev/full" \
  "$lp" diff "$work/in.bin" "$work/other.bin" >/dev/full
check_lost "$full" "convert - > /dev/full" \
  "$lp" convert "$work/in.bin" - >/dev/full
check_lost "$full" "--help > /dev/full" "$lp" --help >/dev/full
check_lost "$full" "show --help > /dev/full" "$lp" show --help >/dev/full
check_lost "$closed" "--version >&-" "$lp" --version >&-
check_lost "$closed" "check >&-" "$lp" check "$work/in.bin" >&-

# check names standard input as the other commands do.
out=$("$lp" check - <"$work/in.bin")
[ "$out" = "standard input: a well-formed palette of 16 entries: one line" ] ||
  fail "check - said: $out"

# A name that is not text is told with \xNN, not sent raw to the terminal.
out=$("$lp" show "$work/no"$'\x1b[2J'"such"$'\xff'".bin" 2>&1)
[ "$out" = "level-palette: $work/no\\x1B[2Jsuch\\xFF.bin: No such file or directory" ] ||
  fail "a name with control bytes was told as: $out"

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
