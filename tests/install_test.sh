#!/bin/bash
# `cmake --install` puts the editor in bin/ and its desktop entry, which
# opens a terminal for the log, in share/applications/.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d /tmp/level-editor-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
status=0
[ -x "$prefix/bin/level-editor" ] || { echo "FAIL: no bin/level-editor"; status=1; }
entry=$prefix/share/applications/level-editor.desktop
[ -f "$entry" ] || { echo "FAIL: no desktop entry"; exit 1; }
for line in "Type=Application" "Exec=level-editor" "Terminal=true"; do
  grep -qx "$line" "$entry" || { echo "FAIL: desktop entry lacks $line"; status=1; }
done
[ "$status" = 0 ] && echo "install layout ok"
exit "$status"
