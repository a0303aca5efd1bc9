#!/bin/bash
# The layers of the source tree, lowest first (io, palette, formats, art,
# game, ops, then the UI, with cli beside it on ops and below), and a check
# that each folder includes and each library links only what its layer may
# use. Fails, naming the line,
# on an include of a higher layer, on FLTK below the UI, or on a files/
# header included from view/; and, naming the README, when a folder's
# README says it may use another than the folders it includes, or what
# its layer may not include.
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
  [view]="view ops game art formats palette io app/editor.h app/art_window.h app/screen_window.h app/level_window.h app/fade_window.h"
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

# What a folder's README says it uses, from the sentence that starts
# "May use:" (up to its first ". " or "; "): its folders (`io/`) and single
# headers (`app/editor.h`) in backquotes, and "libpng" and "FLTK" when it
# names them; a word a line.
may_use_of() {
  local sentence
  sentence=$(awk '/^May use:/ { p = 1 } p && /^$/ { exit } p' "$1" |
    tr '\n' ' ' | sed -E 's/^May use://; s/[.;]( .*|$)//')
  grep -oE '`[a-z_]+/([a-z_]+\.h)?`' <<<"$sentence" | tr -d '`'
  grep -oE '\<(libpng|FLTK)\>' <<<"$sentence"
}

for folder in "${!may_include[@]}"; do
  allowed=" ${may_include[$folder]} "
  [ -d "$src/$folder" ] || { broken "no folder $folder/"; continue; }
  # What the folder's files include: the folders and headers of others,
  # libpng and FLTK, each with the first file that does.
  declare -A used=()
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    where="$folder/$(basename "$file"):$line: $text"
    if [[ $text =~ \#include\ *\<(FL|X11)/ ]]; then
      [[ " $toolkit_folders " == *" $folder "* ]] ||
        broken "$where: the toolkit below the UI"
      : "${used[FLTK]:=$folder/$(basename "$file")}"
      continue
    fi
    if [[ $text =~ \#include\ *\<png\.h\> ]]; then
      : "${used[libpng]:=$folder/$(basename "$file")}"
      continue
    fi
    [[ $text =~ \#include\ *\"([^\"]*)\" ]] || continue
    header=${BASH_REMATCH[1]}
    [[ $header == */* ]] || continue # a header of the same folder
    target=${header%%/*}
    [ "$target" = "$folder" ] && continue
    : "${used[$target/]:=$folder/$(basename "$file")}"
    : "${used[$header]:=$folder/$(basename "$file")}"
    if [[ $allowed == *" $target "* || $allowed == *" $header "* ]]; then
      continue
    fi
    broken "$where: $folder/ may not include $header"
  done < <(grep -n -H -E '^[[:space:]]*#[[:space:]]*include' \
             "$src/$folder"/*.cpp "$src/$folder"/*.h 2>/dev/null)

  # The README says what the folder uses, no more and no less, and only
  # what its layer may use. A single header stands for its folder.
  readme=$folder/README.md
  if ! grep -q '^May use:' "$src/$readme" 2>/dev/null; then
    broken "$readme: no \"May use:\" line"
    continue
  fi
  said=$(may_use_of "$src/$readme")
  for item in $said; do
    case $item in
    FLTK) [[ " $toolkit_folders " == *" $folder "* ]] ;;
    libpng) true ;;
    *) [[ $allowed == *" ${item%%/*} "* || $allowed == *" $item "* ]] ;;
    esac || broken "$readme: says $folder/ may use $item, which its layer may not"
    [ -n "${used[$item]+set}" ] ||
      broken "$readme: says $folder/ may use $item, which none of its files use"
  done
  for item in "${!used[@]}"; do
    if [[ $item == *.h ]]; then
      # A header is named when the README names headers of its folder.
      grep -q "^${item%%/*}/.*\.h\$" <<<"$said" || continue
    elif [[ $item == */ ]]; then
      grep -q "^$item.*\.h\$" <<<"$said" && continue # by its headers
    fi
    grep -qx -- "$item" <<<"$said" ||
      broken "$readme: does not say $folder/ uses $item, which ${used[$item]} includes"
  done
  unset used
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
