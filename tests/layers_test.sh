#!/bin/bash
# The layers check can fail: on a copy of the tree with one fault put in at
# a time (the toolkit in the model or the operations, an upward include, a
# files/ header in view/, the toolkit linked below the UI, a folder's
# README that says it uses more or less than its files include), it must
# fail and name the fault; on the copy as it is, it must pass.
# Usage: layers_test.sh SOURCE_DIR LINKS_FILE
set -uo pipefail
src=$1
links=$2
check=$(dirname "$0")/layers.sh
work=$(mktemp -d /tmp/level-editor-layers.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

# A fresh copy of the source folders and of the link lines.
fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  for folder in io palette formats art game ops app view files cli; do
    cp -r "$src/$folder" "$work/tree/"
  done
  cp "$links" "$work/links.txt"
}

# expect_failure WHAT FILE LINE: with LINE added at the top of FILE (a path
# in the tree), the check must fail and name FILE.
expect_failure() {
  local what=$1 file=$2 line=$3 out
  fresh_copy
  { echo "$line"; cat "$work/tree/$file"; } >"$work/edited"
  mv "$work/edited" "$work/tree/$file"
  if out=$(bash "$check" "$work/tree" "$work/links.txt"); then
    echo "FAIL: the check passed $what ($file: $line)"
    status=1
  elif ! grep -q "$(basename "$file")" <<<"$out"; then
    echo "FAIL: the check did not name $file for $what: $out"
    status=1
  else
    echo "ok: $what is caught"
  fi
}

fresh_copy
bash "$check" "$work/tree" "$work/links.txt" >/dev/null ||
  { echo "FAIL: the untouched copy does not pass"; status=1; }

expect_failure "FLTK in the model" palette/palette.cpp '#include <FL/Fl.H>'
expect_failure "FLTK in the operations" ops/exchange.cpp '#include <FL/Fl.H>'
expect_failure "FLTK in file I/O" io/file_io.h '#include <FL/Fl_Widget.H>'
expect_failure "FLTK in level-palette" cli/main.cpp '#include <FL/Fl.H>'
expect_failure "the model using the operations" palette/paste.cpp \
  '#include "ops/result.h"'
expect_failure "file I/O using the model" io/uri_list.cpp \
  '#include "palette/log.h"'
expect_failure "the operations using the UI" ops/editing.cpp \
  '#include "view/refresh.h"'
expect_failure "a files/ header in view/" view/controls.cpp \
  '#include "files/palette_files.h"'
expect_failure "view/ using app/ beyond the window class" view/drops.cpp \
  '#include "app/start_up.h"'
expect_failure "FLTK in the formats" formats/raw.cpp '#include <FL/Fl.H>'
expect_failure "the formats using the art" formats/gimp.cpp \
  '#include "art/art.h"'
expect_failure "FLTK in the art" art/nemesis.cpp '#include <FL/Fl.H>'
expect_failure "the art using the game files" art/render.cpp \
  '#include "game/rom.h"'
expect_failure "FLTK in the game files" game/rom.cpp '#include <FL/Fl.H>'
expect_failure "the game files using the operations" game/save_state.cpp \
  '#include "ops/result.h"'
expect_failure "the model using the formats" palette/colour_text.cpp \
  '#include "formats/format.h"'
expect_failure "level-palette using the UI" cli/check.cpp \
  '#include "view/refresh.h"'

# An include the layer allows but the folder's README does not name.
expect_failure "an include its README leaves out" view/refresh.cpp \
  '#include "game/rom.h"'

# expect_readme_failure WHAT FOLDER FROM TO: with FROM replaced by TO in
# FOLDER's README, the check must fail and name the README.
expect_readme_failure() {
  local what=$1 folder=$2 from=$3 to=$4 out readme=$2/README.md
  fresh_copy
  if ! grep -qF -- "$from" "$work/tree/$readme"; then
    echo "FAIL: $readme has no '$from' to change for $what"
    status=1
    return
  fi
  FROM=$from TO=$to perl -0pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/' \
    "$work/tree/$readme"
  if out=$(bash "$check" "$work/tree" "$work/links.txt"); then
    echo "FAIL: the check passed $what ($readme: '$from' as '$to')"
    status=1
  elif ! grep -qF "$readme" <<<"$out"; then
    echo "FAIL: the check did not name $readme for $what: $out"
    status=1
  else
    echo "ok: $what is caught"
  fi
}
expect_readme_failure "a README that names a folder its files do not use" \
  view '`ops/`, `palette/`' '`game/`, `ops/`, `palette/`'
expect_readme_failure "a README that leaves out a folder its files use" \
  ops '`game/`, `art/`' '`art/`'
expect_readme_failure "a README that names a folder its layer may not use" \
  palette 'May use: `io/`' 'May use: `ops/`, `io/`'
expect_readme_failure "a README that names a single header not used" \
  view '`app/screen_window.h`' '`app/screen_window.h`, `app/start_up.h`'
expect_readme_failure "a README that leaves out libpng" \
  formats '`io/` and libpng' '`io/`'
expect_readme_failure "a README that names FLTK below the UI" \
  palette 'May use: `io/`.' 'May use: `io/` and FLTK.'
expect_readme_failure "a README without its May use line" \
  io 'May use:' 'Uses:'

# expect_link_failure TARGET LIBRARY: with LIBRARY added to TARGET's link
# line, the check must fail and name it.
expect_link_failure() {
  local target=$1 library=$2 out
  fresh_copy
  sed -i "s/^$target: .*/&;$library/" "$work/links.txt"
  if ! out=$(bash "$check" "$work/tree" "$work/links.txt") &&
    grep -q "$target links $library" <<<"$out"; then
    echo "ok: $library linked into $target is caught"
  else
    echo "FAIL: $library linked into $target passed"
    status=1
  fi
}
expect_link_failure operations fltk
expect_link_failure formats fltk
expect_link_failure art game
expect_link_failure game operations
expect_link_failure level-palette editor_ui

exit "$status"
