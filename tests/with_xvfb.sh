#!/bin/bash
# Runs a command on an X server of its own. Xvfb picks a free display
# itself and tells its number (-displayfd), so that runs in parallel can
# never race for the same one; -noreset keeps it serving when its last
# client leaves (a resetting server refuses connections for a while).
# Usage: tests/with_xvfb.sh COMMAND [ARG...]
set -u
work=$(mktemp -d /tmp/level-editor-xvfb.XXXXXX)
xvfb=""
command_pid=""
cleanup() {
  [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT # the command and the server end with this script
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")
"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
# A failure says whether the server was still there for it.
if [ "$status" != 0 ]; then
  if xdpyinfo >/dev/null 2>&1; then
    echo "with_xvfb: the command failed ($status); the X server on $DISPLAY answers" >&2
  else
    echo "with_xvfb: the command failed ($status); the X server on $DISPLAY does not answer" >&2
    tail -n 20 "$work/xvfb.log" >&2
  fi
fi
exit "$status"
