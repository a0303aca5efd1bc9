#!/bin/bash
# The Makefile's promises to a newcomer: `make install` goes where the
# installing user can run it (root: /usr/local; anyone else: ~/.local),
# `make run` without a display says how to get one, and `make format`
# outside a git checkout fails and says why.
# Usage: makefile_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d /tmp/level-editor-make.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/Makefile" "$work/Makefile"
chmod -R a+rX "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The install command as each user would run it (-n: printed, not run).
install_line() { "$@" make --no-print-directory -n -C "$work" install 2>/dev/null |
  grep '^cmake --install'; }
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/home/someone)
if [ "$(id -u)" = 0 ]; then
  got=$(install_line env)
  [ "$got" = "cmake --install build --prefix /usr/local" ] ||
    fail "as root, make install runs: $got"
  got=$(install_line "${as_user[@]}")
  [ "$got" = "cmake --install build --prefix /home/someone/.local" ] ||
    fail "as a user, make install runs: $got"
else
  got=$(install_line env HOME=/home/someone)
  [ "$got" = "cmake --install build --prefix /home/someone/.local" ] ||
    fail "as a user, make install runs: $got"
fi
got=$(make --no-print-directory -n -C "$work" install PREFIX=/opt/level \
  2>/dev/null | grep '^cmake --install')
[ "$got" = "cmake --install build --prefix /opt/level" ] ||
  fail "make install PREFIX=/opt/level runs: $got"

# make run sets up and builds only what running needs.
plan=$(make --no-print-directory -n -C "$work" run 2>/dev/null)
grep -q "libfltk1.3-dev" <<<"$plan" || fail "make run installs no FLTK: $plan"
for test_only in libgtest-dev xdotool imagemagick; do
  ! grep -q "$test_only" <<<"$plan" || fail "make run installs $test_only"
done
grep -q "^cmake --build build -j [0-9]* --target level-editor level-palette$" \
  <<<"$plan" || fail "make run builds more than the programs: $plan"
grep -q "libgtest-dev" <<<"$(make --no-print-directory -n -C "$work" test 2>/dev/null)" ||
  fail "make test does not install GoogleTest"

# make run without a display (the programs taken as built: -o).
err=$(env -u DISPLAY make --no-print-directory -C "$work" -o programs run 2>&1)
status=$?
[ "$status" != 0 ] || fail "make run without a display succeeded"
grep -qF "level-editor needs an X display, and DISPLAY is not set." <<<"$err" &&
  grep -qF "On a machine without one, run: xvfb-run make run" <<<"$err" ||
  fail "make run without a display said: $err"

# make format outside a git checkout.
err=$(env GIT_CEILING_DIRECTORIES="$work" make --no-print-directory -C "$work" format 2>&1)
status=$?
[ "$status" != 0 ] || fail "make format outside git succeeded"
grep -q "no git checkout" <<<"$err" || fail "make format outside git said: $err"

[ "$failures" = 0 ] && echo "the Makefile keeps its promises"
exit $((failures > 0))
