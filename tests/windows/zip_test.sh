#!/bin/bash
# make windows-zip's file: both programs as built, needing only Windows'
# own DLLs; a README of its own and the documents; the licences; and the
# manual pages as plain text.
# Usage: zip_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d /tmp/level-editor-zip-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

zip=$(bash "$source_dir/packaging/windows_zip.sh" "$source_dir" "$build_dir") ||
  { echo "FAIL: the zip file was not made"; exit 1; }
case $zip in
*/level-editor-[0-9]*.[0-9]*.[0-9]*-windows-x64.zip) ;;
*) fail "the zip file's name: $zip" ;;
esac
(cd "$work" && cmake -E tar xf "$zip") || fail "the zip file does not unpack"
folder=$(echo "$work"/level-editor-*-windows-x64)
for file in level-editor.exe level-palette.exe README.md level-editor.txt \
  level-palette.txt licences/FLTK.txt licences/libpng.txt licences/zlib.txt \
  docs/README.md docs/manual.md docs/log.md docs/windows.md; do
  [ -s "$folder/$file" ] || fail "no $file in the zip file"
done
for program in level-editor level-palette; do
  cmp -s "$folder/$program.exe" "$build_dir/$program.exe" ||
    fail "$program.exe is not the one built"
  # Only the DLLs every Windows has: FLTK, libpng, zlib and the C++
  # library are linked in.
  others=$(x86_64-w64-mingw32-objdump -p "$folder/$program.exe" |
    sed -n 's/.*DLL Name: //p' | tr 'a-z' 'A-Z' |
    grep -vxE 'ADVAPI32.DLL|COMCTL32.DLL|COMDLG32.DLL|GDI32.DLL|KERNEL32.DLL|MSVCRT.DLL|OLE32.DLL|SHELL32.DLL|USER32.DLL|WS2_32.DLL')
  [ -z "$others" ] || fail "$program.exe needs $others"
  text=$folder/$program.txt
  grep -q "^NAME" "$text" || fail "$program.txt has no NAME section"
  LC_ALL=C grep -q $'[\b\e]' "$text" && fail "$program.txt holds terminal codes"
done
grep -q "GNU LIBRARY GENERAL PUBLIC LICENSE\|GNU Library General Public License" \
  "$folder/licences/FLTK.txt" || fail "FLTK's licence is not its LGPL"
grep -q "Jean-loup Gailly" "$folder/licences/zlib.txt" || fail "zlib's licence"
# The README is a Windows user's: it starts with unzipping and running the
# editor, not with a Debian machine's set-up.
head -n 12 "$folder/README.md" | grep -q "level-editor.exe" ||
  fail "the README does not start with running level-editor.exe"
grep -q "Debian" "$folder/README.md" && fail "the README speaks of Debian"
# The documents it names are there, and their links between them hold.
for doc in $(grep -o 'docs/[a-z]*\.md' "$folder/README.md" | sort -u); do
  [ -s "$folder/$doc" ] || fail "the README names $doc, which is not there"
done
for link in $(grep -oh '](\([a-z]*\.md\)' "$folder"/docs/*.md | sort -u); do
  target=${link#](}
  [ -s "$folder/docs/$target" ] || fail "a document links to $target, which is not there"
done
[ "$status" = 0 ] && echo "the zip file holds what it should"
exit "$status"
