#!/bin/bash
# The GTK file dialog, as a newcomer meets it (FLTK uses it where GTK is
# installed): a path typed into its location field through a folder that
# does not exist, a filter chosen, the file opened, then a dialog
# cancelled. The filter chosen is chosen again the next time. GTK's own
# warnings (a critical for each key typed while the
# field names a missing folder, warnings about its recent files) never
# reach the terminal: standard error holds the dialog's "*** CANCEL" and
# nothing else, and the log its usual lines.
source "$(dirname "$0")/lib.sh" "$@"
start_x 1400x900
HOME=$TEST_HOME "$WRITE_PREFS_BIN" gtk
cd "$WORK"
# 64 bytes of raw tiles, and one tile as a Kosinski archive named .bin
# (32 literal bytes, then the end marker), which raw tiles cannot be.
for _ in $(seq 16); do printf '\x11\x11\x22\x22'; done >tiles.bin
{
  printf '\xff\xff'
  for _ in $(seq 15); do printf '\x12'; done
  printf '\xff\xff'
  for _ in $(seq 16); do printf '\x12'; done
  printf '\x02\x00\x12\x00\xf0\x00'
} >kos.bin
start_editor --art "$WORK/tiles.bin"
ART=$(wait_window art) || die "no art window"
xdotool windowmove "$ART" 810 0
wait_line "$WORK/out.log" "art: $WORK/tiles.bin, 2 tiles (raw)" || die "the art was not opened"

# Opens the art window's dialog (GTK's, without a window manager: raised
# by hand); sets CHOOSER and its size, GTK_W by GTK_H.
open_art_dialog() {
  xdotool mousemove --window "$ART" 50 17 click 1 # Open art...
  CHOOSER=$(wait_window "Pick a file") || die "no file dialog"
  xdotool windowraise "$CHOOSER"
  GTK_W=$(xwininfo -id "$CHOOSER" | awk '/Width:/ {print $2}')
  GTK_H=$(xwininfo -id "$CHOOSER" | awk '/Height:/ {print $2}')
  sleep 0.5
}

# Waits at most 5 seconds until the dialog has gone.
dialog_closed() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^Pick a file\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

open_art_dialog
# The location field (Ctrl+L), typed into key by key through a folder that
# is not there.
xdotool mousemove --window "$CHOOSER" $((GTK_W / 2)) $((GTK_H / 2))
xdotool key ctrl+l
sleep 0.5
xdotool type --delay 60 "$WORK/missing/tiles"
sleep 0.5
# The filters' list, one step down for each turn of the wheel over it: all
# art, raw tiles, Nemesis, then Kosinski.
xdotool mousemove --window "$CHOOSER" $((GTK_W - 110)) $((GTK_H - 104))
for _ in 1 2 3; do
  xdotool click 5
  sleep 0.3
done
[ -n "${KEEP_SHOTS:-}" ] && screenshot "$KEEP_SHOTS/gtk-dialog.png"

# Pastes a path into the location field (typed, its completion would take
# keys as they come) and opens it.
open_path() {
  printf %s "$1" | xclip -selection clipboard 2>/dev/null
  xdotool mousemove --window "$CHOOSER" $((GTK_W / 2)) $((GTK_H / 2))
  xdotool key ctrl+l
  sleep 0.2
  xdotool key ctrl+a ctrl+v
  sleep 0.3
  xdotool key Return
  dialog_closed || fail "the dialog did not close for $1"
}
open_path "$WORK/kos.bin"
wait_line "$WORK/out.log" "art: $WORK/kos.bin, 1 tiles (Kosinski)" ||
  fail "kos.bin was not opened as the filter says: $(grep '^art' "$WORK/out.log" | tail -n 1)"

# The next dialog shows the Kosinski filter again, and kos.bin first among
# the files used recently (GTK's list, where a path cannot be typed): a
# double click on it reads it as Kosinski again.
open_art_dialog
[ -n "${KEEP_SHOTS:-}" ] && screenshot "$KEEP_SHOTS/gtk-dialog-again.png"
xdotool mousemove --window "$CHOOSER" 210 98 click --repeat 2 --delay 80 1
dialog_closed || fail "the dialog did not close for the file used recently"
check "the filter chosen last reads the .bin again" \
  "$(grep -c -x -F "art: $WORK/kos.bin, 1 tiles (Kosinski)" "$WORK/out.log")" 2

# A dialog cancelled says so, as it always has.
open_art_dialog
xdotool mousemove --window "$CHOOSER" $((GTK_W / 2)) $((GTK_H / 2))
# Escape again while the dialog has not answered (it may not take keys
# yet): the editor says "*** CANCEL" once it has.
for _ in $(seq 5); do
  xdotool key Escape
  wait_line "$WORK/err.log" "*** CANCEL" && break
done
wait_line "$WORK/err.log" "*** CANCEL" || fail "the cancelled dialog was not told"
dialog_closed || fail "Escape did not close the dialog"

check "standard error holds only the dialog's own line" "$(cat "$WORK/err.log")" "*** CANCEL"
grep -E "Gtk|GLib|Gdk|CRITICAL|WARNING" "$WORK/err.log" >&2 && fail "toolkit warnings reached the terminal"
check "the log holds only the editor's lines" "$(grep -c -v -E '^(art|editing|converting)' "$WORK/out.log" || true)" 0

# Nothing changed: Escape quits at once.
xdotool mousemove --window "$WINDOW" 700 550
xdotool key Escape
wait_exit
check "the editor ends with 0" "$EXIT_CODE" "0"
finish
