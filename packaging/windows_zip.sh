#!/bin/bash
# Puts the Windows build's two programs into a zip file with a README of
# its own, the documents, the licences of what they contain and the manual
# pages as text:
# BUILD_DIR/level-editor-VERSION-windows-x64.zip.
# Usage: windows_zip.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
version=$(sed -n 's/^project(level_editor VERSION \([0-9.]*\).*/\1/p' \
  "$source_dir/CMakeLists.txt")
name=level-editor-$version-windows-x64
work=$(mktemp -d /tmp/level-editor-zip.XXXXXX)
trap 'rm -rf "$work"' EXIT
folder=$work/$name
mkdir -p "$folder/licences" "$folder/docs"

for program in level-editor level-palette; do
  [ -f "$build_dir/$program.exe" ] ||
    { echo "no $build_dir/$program.exe: run make windows" >&2; exit 1; }
  cp "$build_dir/$program.exe" "$folder/"
  # The manual page as plain text, with Windows' line ends.
  groff -Tutf8 -man -P-cbou "$source_dir/docs/$program.1" |
    sed 's/$/\r/' >"$folder/$program.txt"
done
cp "$source_dir/packaging/README-windows.md" "$folder/README.md"
# The project's README, with its walkthrough, beside the documents it
# links; the developers' documents (the source layout, the benchmarks) stay
# out.
grep -v -e '^- \[docs/layout\.md\]' -e '^- \[bench/README\.md\]' \
  "$source_dir/README.md" |
  sed 's#(docs/\([a-z]*\.\(md\|png\)\)#(\1#g' >"$folder/docs/README.md"
for doc in manual.md log.md windows.md editor.png; do
  cp "$source_dir/docs/$doc" "$folder/docs/$doc"
done
fltk=$source_dir/third_party/fltk
cp "$fltk/COPYING" "$folder/licences/FLTK.txt"
cp "$fltk/png/LICENSE" "$folder/licences/libpng.txt"
# zlib's licence is the notice at the top of zlib.h.
sed -n '/Copyright (C)/,/^\*\//p' "$fltk/zlib/zlib.h" >"$folder/licences/zlib.txt"

rm -f "$build_dir/$name.zip"
(cd "$work" && cmake -E tar cf "$build_dir/$name.zip" --format=zip "$name")
echo "$build_dir/$name.zip"
