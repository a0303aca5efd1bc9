#!/bin/bash
# The editor's log goes to a reader that stops after the first line, as in
# `level-editor | head -n 1`. Once that reader has gone, the editor keeps
# working: boxes can be selected, modes switched, and Escape ends it with 0.
source "$(dirname "$0")/lib.sh" "$@"
start_x

HOME=$TEST_HOME "$EDITOR_BIN" > >(head -n 1 >"$WORK/first.log") \
  2>"$WORK/err.log" &
EDITOR_PID=$!
WINDOW=$(wait_window "level editor") || die "no editor window"
wait_first_draw
pipe=$(readlink "/proc/$EDITOR_PID/fd/1")

# Other processes that hold the log pipe open.
pipe_holders() {
  local fd
  for fd in /proc/[0-9]*/fd/*; do
    case $fd in "/proc/$EDITOR_PID/"*) continue ;; esac
    [ "$(readlink "$fd" 2>/dev/null)" = "$pipe" ] && echo "${fd%/fd/*}"
  done | sort -u
}

click_at $((32 + 5 * 32 + 16)) $((64 + 16))
for _ in $(seq 100); do
  [ -s "$WORK/first.log" ] && [ -z "$(pipe_holders)" ] && break
  sleep 0.1
done
check "the reader took the first line" "$(cat "$WORK/first.log")" "editing entry # 5"
check "the reader has gone" "$(pipe_holders)" ""

# Every one of these writes log lines nobody reads.
click_at $((32 + 7 * 32 + 16)) $((64 + 32 + 16))
click_at 268 304 # highlight: 128 lines
click_at $((32 + 2 * 32 + 16)) $((64 + 16))
check "the editor is still running" "$(ps -o stat= -p "$EDITOR_PID" | cut -c1)" "S"
check "highlight mode is shown" "$(pixel_when "$WORK/shot.png" 48 80 126,126,126)" "126,126,126"
framed=$(pixel_when_not "$WORK/frame.png" $((32 + 2 * 32)) 64 126,126,126)
check "the frame moved to box 2 ($framed)" "$([ "$framed" != 126,126,126 ] && echo yes)" yes

xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "Escape ends the program with 0" "$EXIT_CODE" "0"
finish
