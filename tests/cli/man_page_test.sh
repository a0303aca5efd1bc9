#!/bin/bash
# level-palette's manual page names every command its --help lists, and
# every option of the options table (which the commands' --help and the
# parser read); the table names only commands the program has, each
# command's --help names every option the table gives it, and the page's
# OPTIONS section heads no option the table lacks.
# Usage: man_page_test.sh LEVEL_PALETTE SOURCE_DIR OPTION_TABLE
set -uo pipefail
lp=$1
page=$2/docs/level-palette.1
table=$3
status=0
[ -s "$page" ] || { echo "FAIL: no $page"; exit 1; }
rows=$("$table") || { echo "FAIL: $table did not run"; exit 1; }
[ "$(wc -l <<<"$rows")" -ge 20 ] || { echo "FAIL: the table gives: $rows"; exit 1; }
commands=$("$lp" --help | sed -n 's/^\(usage:\)\? *level-palette \([a-z]*\) .*/\2/p')
[ "$(wc -w <<<"$commands")" -ge 10 ] || { echo "FAIL: --help lists: $commands"; exit 1; }
# An option as roff writes it (\-\-name).
roff() { printf '%s' "${1//-/\\-}"; }
for c in $commands; do
  if grep -qx "\.B $c" "$page"; then
    echo "ok: the page names $c"
  else
    echo "FAIL: the page has no entry for the command $c"
    status=1
  fi
  # Every option this command's help gives.
  for option in $("$lp" "$c" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    if ! grep -qF -- "$(roff "$option")" "$page"; then
      echo "FAIL: the page does not name $c's option $option"
      status=1
    fi
  done
done
while read -r c option; do
  if ! grep -qx "$c" <<<"$commands"; then
    echo "FAIL: the options table gives $option to $c, which is no command"
    status=1
    continue
  fi
  if grep -qF -- "$(roff "$option")" "$page"; then
    echo "ok: the page names $c's option $option"
  else
    echo "FAIL: the page does not name $c's option $option"
    status=1
  fi
  if ! "$lp" "$c" --help | grep -qE -- "(^|[ ,])$option([ =]|\$)"; then
    echo "FAIL: $c --help does not name its option $option"
    status=1
  fi
done <<<"$rows"
# The options the OPTIONS section heads (the line after each .TP), but
# --help, which every command takes.
headed=$(sed -n '/^\.SH OPTIONS/,/^\.SH /{/^\.TP/{n;p}}' "$page" |
  grep -o -- '\\-\\-[a-z0-9\\-]*' | sed 's/\\-/-/g' | sort -u)
[ -n "$headed" ] || { echo "FAIL: no options in the page's OPTIONS section"; exit 1; }
for option in $headed; do
  [ "$option" = --help ] && continue
  if ! awk '{print $2}' <<<"$rows" | grep -qx -- "$option"; then
    echo "FAIL: the page's OPTIONS section heads $option, which no command takes"
    status=1
  fi
done
exit "$status"
