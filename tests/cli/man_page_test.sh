#!/bin/bash
# level-palette's manual page names every command its --help lists, and
# every option the commands' own --help give.
# Usage: man_page_test.sh LEVEL_PALETTE SOURCE_DIR
set -uo pipefail
lp=$1
page=$2/docs/level-palette.1
status=0
[ -s "$page" ] || { echo "FAIL: no $page"; exit 1; }
commands=$("$lp" --help | sed -n 's/^\(usage:\)\? *level-palette \([a-z]*\) .*/\2/p')
[ "$(wc -w <<<"$commands")" -ge 10 ] || { echo "FAIL: --help lists: $commands"; exit 1; }
for c in $commands; do
  if grep -qx "\.B $c" "$page"; then
    echo "ok: the page names $c"
  else
    echo "FAIL: the page has no entry for the command $c"
    status=1
  fi
  # Every option this command's help gives, as roff writes it (\-\-name).
  for option in $("$lp" "$c" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -qF -- "${option//-/\\-}" "$page"; then
      echo "FAIL: the page does not name $c's option $option"
      status=1
    fi
  done
done
exit "$status"
