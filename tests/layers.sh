#!/bin/bash
# The layers of the source tree, lowest first (io, palette, formats, art,
# game, ops, then the UI, with cli beside it on ops and below), and a check
# that each folder includes and each library links only what its layer may
# use. Fails, naming the line,
# on an include of a higher layer, on FLTK below the UI, or on a files/
# header included from view/.
# Usage: layers.sh SOURCE_DIR LINKS_FILE
# LINKS_FILE has a line "TARGET: LIB;LIB;..." per target, as CMake wrote it.
set -uo pipefail
src=$1
links=$2

# What each folder's own "#include" lines may name, lowest layer first:
# folders, or single headers of a folder. The UI is app/, view/ and files/;
# view/ implements the window classes that app/editor.h and app/art_window.h
# declare.
declare -A may_include=(
  [io]="io"
  [palette]="palette io"
  [formats]="formats palette io"
  [art]="art formats palette io"
  [game]="game art formats palette io"
  [ops]="ops game art formats palette io"
  [view]="view ops game art formats palette io app/editor.h app/art_window.h app/screen_window.h"
  [files]="files view ops game art formats palette io"
  [app]="app view files ops game art formats palette io"
  [cli]="cli ops game art formats palette io"
)
# Folders whose code may use the toolkit.
toolkit_folders="app view files"

# What each library may link: the libraries of the layers below it and
# system libraries. FLTK, and the X library it draws with, only in the UI
# and the editor. libpng is Debian's, or on Windows the copy (and its zlib)
# built with FLTK: they are not the toolkit.
declare -A may_link=(
  [file_io]=""
  [palette]="file_io"
  [png_library]="PNG::PNG fltk_png fltk_z"
  [zlib_library]="ZLIB::ZLIB fltk_z"
  [formats]="palette file_io png_library"
  [art]="formats palette file_io png_library"
  [game]="art formats palette file_io png_library zlib_library"
  [operations]="game art formats palette file_io png_library"
  [editor_ui]="operations game art formats palette file_io fltk X11::X11"
  [level-editor]="editor_ui"
  [level-palette]="operations game art formats palette file_io"
)

status=0
broken() {
  echo "FAIL: $*"
  status=1
}

for folder in "${!may_include[@]}"; do
  allowed=" ${may_include[$folder]} "
  [ -d "$src/$folder" ] || { broken "no folder $folder/"; continue; }
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    where="$folder/$(basename "$file"):$line: $text"
    if [[ $text =~ \#include\ *\<(FL|X11)/ ]]; then
      [[ " $toolkit_folders " == *" $folder "* ]] ||
        broken "$where: the toolkit below the UI"
      continue
    fi
    [[ $text =~ \#include\ *\"([^\"]*)\" ]] || continue
    header=${BASH_REMATCH[1]}
    [[ $header == */* ]] || continue # a header of the same folder
    target=${header%%/*}
    if [[ $allowed == *" $target "* || $allowed == *" $header "* ]]; then
      continue
    fi
    broken "$where: $folder/ may not include $header"
  done < <(grep -n -H -E '^[[:space:]]*#[[:space:]]*include' \
             "$src/$folder"/*.cpp "$src/$folder"/*.h 2>/dev/null)
done

[ -s "$links" ] || broken "no link lines in $links"
while IFS= read -r entry; do
  target=${entry%%:*}
  libraries=${entry#*: }
  [ -n "${may_link[$target]+set}" ] || { broken "no link rule for $target"; continue; }
  allowed=" ${may_link[$target]} "
  IFS=';' read -r -a linked <<<"$libraries"
  for library in "${linked[@]}"; do
    [ -n "$library" ] || continue
    [[ $allowed == *" $library "* ]] || broken "$target links $library"
  done
done <"$links"

[ "$status" = 0 ] && echo "every include and link follows the layers"
exit "$status"
