#!/bin/bash
# `make deb`'s package: built from the tree as Debian builds packages, with
# both programs, their manual pages, the desktop entry and a copyright
# file, the runtime libraries as dependencies, the version of the CMake
# project, no lintian error, and both programs running from an unpacked
# copy.
# Usage: deb_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d /tmp/level-editor-debtest.XXXXXX)
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

deb=$(bash "$source_dir/packaging/make_deb.sh" "$source_dir" "$work/out") ||
  { echo "FAIL: the package was not built"; exit 1; }
version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' \
  "$source_dir/CMakeLists.txt")
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
[ "$(basename "$deb")" = "level-editor_${version}_${arch}.deb" ] ||
  fail "the package is named $(basename "$deb")"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/level-editor ./usr/bin/level-palette \
  ./usr/share/man/man1/level-editor.1.gz ./usr/share/man/man1/level-palette.1.gz \
  ./usr/share/applications/level-editor.desktop \
  ./usr/share/doc/level-editor/copyright; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = level-editor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
for library in libfltk1.3 libpng16-16 libc6 libstdc++6; do
  grep -q "\b$library\b" <<<"$(field Depends)" ||
    fail "Depends lacks $library: $(field Depends)"
done
info=$(dpkg-deb -I "$deb")
grep -q "^ Description: editor for the colour palettes" <<<"$info" ||
  fail "no description in: $info"

lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$work/lintian.txt")"
if grep -q "^E:" "$work/lintian.txt"; then fail "lintian errors: $(cat "$work/lintian.txt")"; fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/level-editor.desktop" ||
  fail "the desktop entry is not valid"
out=$("$work/root/usr/bin/level-palette" --version)
[ "$out" = "level-palette $version" ] || fail "level-palette --version: $out"
man_text=$(zcat "$work/root/usr/share/man/man1/level-palette.1.gz" | head -n 1)
grep -q "^\.TH LEVEL-PALETTE 1" <<<"$man_text" || fail "level-palette.1: $man_text"

# The editor from the package opens a file given on its command line.
# A line of 16 entries, red first (a shorter file would be an import).
{ printf '\x00\x0e'; head -c 30 /dev/zero; } >"$work/red.bin"
bash "$source_dir/tests/with_xvfb.sh" "$work/root/usr/bin/level-editor" \
  "$work/red.bin" >"$work/editor.log" 2>&1 &
editor_pid=$!
for _ in $(seq 200); do
  grep -q "^reading to buffer" "$work/editor.log" && break
  sleep 0.05
done
grep -q "^loading file$work/red.bin" "$work/editor.log" ||
  fail "the packaged editor did not start: $(head -c 500 "$work/editor.log")"
kill "$editor_pid" 2>/dev/null
wait "$editor_pid" 2>/dev/null
editor_pid=""

[ "$failures" = 0 ] && echo "the package is complete: $(basename "$deb")"
exit $((failures > 0))
