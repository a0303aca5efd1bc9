#!/bin/bash
# `cmake --install` puts both programs in bin/, the editor's desktop entry,
# which opens a terminal for the log, in share/applications/, and a manual
# page for each in share/man/man1/.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d /tmp/level-editor-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
status=0
for program in level-editor level-palette; do
  [ -x "$prefix/bin/$program" ] || { echo "FAIL: no bin/$program"; status=1; }
  page=$prefix/share/man/man1/$program.1
  if [ -f "$page" ]; then
    head -n 1 "$page" | grep -q "^\.TH $(echo "$program" | tr a-z A-Z) 1 " ||
      { echo "FAIL: $program.1 has no .TH line for it"; status=1; }
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "FAIL: groff warns on $program.1: $warnings"; status=1; }
  else
    echo "FAIL: no share/man/man1/$program.1"
    status=1
  fi
done
entry=$prefix/share/applications/level-editor.desktop
[ -f "$entry" ] || { echo "FAIL: no desktop entry"; exit 1; }
for line in "Type=Application" "Exec=level-editor" "Terminal=true"; do
  grep -qx "$line" "$entry" || { echo "FAIL: desktop entry lacks $line"; status=1; }
done
"$prefix/bin/level-palette" --version | grep -q '^level-palette ' ||
  { echo "FAIL: the installed level-palette does not run"; status=1; }
[ "$status" = 0 ] && echo "install layout ok"
exit "$status"
