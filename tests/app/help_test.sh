#!/bin/bash
# level-editor --help (or -h) prints the editor's usage, its options and
# the toolkit's switches, and --version the project's version as
# level-palette prints it; both exit 0 at once, without a display and
# without a window. "--" still ends the options.
# Usage: help_test.sh LEVEL_EDITOR_BINARY LEVEL_PALETTE_BINARY
set -uo pipefail
editor=$1
palette=$2
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; status=1; }

# Runs the editor without a display: its exit code in $code, its output in
# $work/out and $work/err.
run() {
  code=0
  env -u DISPLAY timeout 20 "$editor" "$@" >"$work/out" 2>"$work/err" || code=$?
}

# ARGUMENTS that ask for the usage, among other arguments.
for arguments in "--help" "-h" "-scheme plastic --help" "--help pal.bin" \
  "--art tiles.bin -h" "--no-such-switch --help"; do
  # shellcheck disable=SC2086
  run $arguments
  [ "$code" = 0 ] || fail "$arguments: exit $code: $(cat "$work/err")"
  [ -s "$work/err" ] && fail "$arguments: said on standard error: $(cat "$work/err")"
  [ "$(head -n 1 "$work/out")" = "usage: level-editor [OPTION]... [TOOLKIT SWITCH]... [--] [FILE]..." ] ||
    fail "$arguments: first line: $(head -n 1 "$work/out")"
  for line in "  --art FILE  opens the art window with the tiles of FILE; the last one counts" \
    "  -h, --help  prints this text and exits" \
    "  --version   prints the version and exits" \
    "  --          ends the options: every argument after it is a FILE" \
    "  --zone SECTION" \
    "              opens that section of each project file (.ini) named" \
    " -g[eometry] WxH+X+Y" " -s[cheme] scheme"; do
    grep -qxF -- "$line" "$work/out" || fail "$arguments: no line '$line'"
  done
done

run --version
want=$("$palette" --version | sed 's/^level-palette /level-editor /')
[ "$code" = 0 ] || fail "--version: exit $code"
[ "$(cat "$work/out")" = "$want" ] || fail "--version said '$(cat "$work/out")', not '$want'"
[ -s "$work/err" ] && fail "--version: said on standard error: $(cat "$work/err")"
case "$want" in "level-editor "[0-9]*.[0-9]*) ;; *) fail "no version: '$want'" ;; esac

# After "--" they are files: the editor wants its display.
run -- --help
[ "$code" = 1 ] && grep -q "^Can't open display" "$work/err" ||
  fail "-- --help: exit $code: $(cat "$work/out" "$work/err")"

# Standard output that takes nothing: said, and exit 1.
if [ -w /dev/full ]; then
  code=0
  env -u DISPLAY "$editor" --help >/dev/full 2>"$work/err" || code=$?
  [ "$code" = 1 ] || fail "--help >/dev/full: exit $code"
  [ "$(cat "$work/err")" = "level-editor: standard output: No space left on device" ] ||
    fail "--help >/dev/full said: $(cat "$work/err")"
fi

[ "$status" = 0 ] && echo "the usage and the version are printed without a window"
exit "$status"
