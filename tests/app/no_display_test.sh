#!/bin/bash
# Without an X display the editor says that it needs one and how to get
# one on a headless machine, after the toolkit's own line, and exits 1.
# Usage: no_display_test.sh LEVEL_EDITOR_BINARY
set -uo pipefail
status=0
want="level-editor needs an X display. On a machine without one, run it under Xvfb: xvfb-run level-editor (or xvfb-run make run)"
for display in "" ":99999"; do
  err=$(env -u DISPLAY ${display:+DISPLAY=$display} timeout 20 "$1" 2>&1 >/dev/null)
  code=$?
  [ "$code" = 1 ] || { echo "FAIL: DISPLAY='$display': exit $code"; status=1; }
  [ "$(sed -n 1p <<<"$err")" = "Can't open display: $display" ] ||
    { echo "FAIL: DISPLAY='$display': first line: $err"; status=1; }
  [ "$(sed -n 2p <<<"$err")" = "$want" ] ||
    { echo "FAIL: DISPLAY='$display': said: $err"; status=1; }
done
[ "$status" = 0 ] && echo "the missing display is explained"
exit "$status"
