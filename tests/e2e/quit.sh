#!/bin/bash
# A person changes a colour, takes it back and makes it again with the
# keyboard, then presses Escape: the editor asks first. Cancel keeps it
# running; Escape again and "Quit without saving" ends it with 0.
source "$(dirname "$0")/lib.sh" "$@"
start_x
start_editor

click_at $((32 + 5 * 32 + 16)) $((64 + 16))
click_at 60 204 # the red slider's number box: focus, no change
xdotool key Right
check "box 5 turns red" "$(pixel_when "$WORK/red.png" $((32 + 5 * 32 + 16)) 80 36,0,0)" "36,0,0"

xdotool key ctrl+z
wait_line "$WORK/out.log" "undo: red of entry 5" || fail "Ctrl+Z did not undo"
check "undo shows box 5 black again" "$(pixel_when "$WORK/undo.png" $((32 + 5 * 32 + 16)) 80 0,0,0)" "0,0,0"
xdotool key ctrl+shift+z
wait_line "$WORK/out.log" "redo: red of entry 5" || fail "Ctrl+Shift+Z did not redo"
xdotool key ctrl+z
wait_line "$WORK/out.log" "undo: red of entry 5" || true
xdotool key ctrl+y
for _ in $(seq 50); do
  [ "$(grep -c '^redo: red of entry 5$' "$WORK/out.log")" = 2 ] && break
  sleep 0.1
done
check "Ctrl+Y redoes too" "$(grep -c '^redo: red of entry 5$' "$WORK/out.log")" "2"
check "redo shows box 5 red" "$(pixel_when "$WORK/redo.png" $((32 + 5 * 32 + 16)) 80 36,0,0)" "36,0,0"

xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
DIALOG=$(wait_window "$QUESTION_TITLE") || missing "Escape with unsaved changes asked nothing"
if [ -n "${DIALOG:-}" ]; then
  xdotool mousemove --window "$DIALOG" "$CANCEL_BUTTON_X" "$BUTTONS_Y" click 1
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$QUESTION_TITLE\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  check "Cancel closes the question" \
    "$(xdotool search --onlyvisible --name "^$QUESTION_TITLE\$" 2>/dev/null | wc -l)" "0"
  check "Cancel keeps the editor running" "$(ps -o stat= -p "$EDITOR_PID" | cut -c1)" "S"

  xdotool mousemove --window "$WINDOW" 700 550
  xdotool key Escape
  DIALOG=$(wait_window "$QUESTION_TITLE") || missing "the second Escape asked nothing"
  xdotool mousemove --window "$DIALOG" "$QUIT_BUTTON_X" "$BUTTONS_Y" click 1
  wait_exit
  check "Quit without saving ends the program with 0" "$EXIT_CODE" "0"
fi
finish
