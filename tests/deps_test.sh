#!/bin/bash
# The set-up names missing packages and how to install them when it can
# neither install them itself (not root) nor through sudo (not there),
# instead of failing on "sudo: not found".
# Usage: deps_test.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d /tmp/level-editor-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$1/Makefile" "$work/Makefile"
mkdir "$work/bin"
for tool in make dpkg-query grep id env; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
chmod -R a+rX "$work"
run=(env -i "PATH=$work/bin" make --no-print-directory -C "$work" deps
  PACKAGES="level-editor-no-such-package")
if [ "$(id -u)" = 0 ]; then # as an ordinary user
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run[@]}")
fi
status=0
output=$("${run[@]}" 2>&1) || status=$?
want="missing Debian packages: level-editor-no-such-package; as root run: apt-get update && apt-get install --no-install-recommends level-editor-no-such-package"
if [ "$status" = 0 ]; then
  echo "FAIL: make deps succeeded with a missing package"
  exit 1
fi
if ! grep -qxF "$want" <<<"$output"; then
  echo "FAIL: make deps said:"
  echo "$output"
  exit 1
fi
if grep -q "sudo" <<<"$output"; then
  echo "FAIL: make deps tried sudo: $output"
  exit 1
fi
echo "make deps names the missing package and how to install it"
