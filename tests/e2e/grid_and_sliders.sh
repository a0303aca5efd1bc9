#!/bin/bash
# A person selects box (5, 0), raises its red level from the keyboard on the
# focused red slider, and switches to highlight mode.
source "$(dirname "$0")/lib.sh" "$@"
start_x
start_editor

click_at $((32 + 5 * 32 + 16)) $((64 + 16))
wait_log_lines 1 || fail "the click on box 5 was not logged"
check "a click on box (5, 0) logs it" "$(cat "$WORK/out.log")" "editing entry # 5"

# Focus the red slider on its number box, which leaves its value alone.
click_at 60 204
xdotool key Right Right Right
check "box 5 shows red level 6" "$(pixel_when "$WORK/red.png" $((32 + 5 * 32 + 16)) 80 108,0,0)" "108,0,0"
check "the preview shows red level 6" "$(pixel "$WORK/red.png" 430 250)" "108,0,0"
check "box 4 stays black" "$(pixel "$WORK/red.png" $((32 + 4 * 32 + 16)) 80)" "0,0,0"
check "slider keys write no log lines" "$(log_lines)" "1"

click_at 268 304 # highlight
wait_log_lines 129 || fail "highlight did not log 128 lines"
check "highlight logs 128 lines" "$(($(log_lines) - 1))" "128"
check "the last line is entry 63" "$(tail -n 2 "$WORK/out.log" | tr '\n' '|')" \
  "converting palette number63|Red: 126 Green: 126 Blue: 126|"
check "box 0 in highlight" "$(pixel_when "$WORK/highlight.png" 48 80 126,126,126)" "126,126,126"
check "box 5 in highlight" "$(pixel "$WORK/highlight.png" $((32 + 5 * 32 + 16)) 80)" "180,126,126"

click_at 268 304 # the same button again
# A later click is logged after anything the second press wrote.
click_at $((32 + 9 * 32 + 16)) $((64 + 16))
wait_line "$WORK/out.log" "editing entry # 9" || fail "the click on box 9 was not logged"
check "pressing the button that is on logs nothing" "$(($(log_lines) - 2))" "128"

quit_without_saving # the red level is not saved
check "Escape and Quit without saving end the program with 0" "$EXIT_CODE" "0"
finish
