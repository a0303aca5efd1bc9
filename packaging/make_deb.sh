#!/bin/bash
# Builds the Debian package of both programs the way Debian packages are
# built, from a copy of the tree in a temporary folder (the package tools
# write beside the source), and puts the .deb into OUT_DIR. Its version is
# the CMake project's, written into debian/changelog's one entry here.
# The tests are not run (nocheck): `make test` runs them.
# Usage: packaging/make_deb.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$(realpath "$1")
mkdir -p "$2"
out_dir=$(realpath "$2")
version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' \
  "$source_dir/CMakeLists.txt")
[ -n "$version" ] || { echo "make_deb: no VERSION in CMakeLists.txt" >&2; exit 1; }
work=$(mktemp -d /tmp/level-editor-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
tree=$work/level-editor-$version
mkdir "$tree"
# The sources only: no build folders, no git data, and not the FLTK of the
# Windows build.
(cd "$source_dir" && tar --exclude='./build*' --exclude='./.git' \
  --exclude='./third_party' --exclude='./debian/changelog' -cf - .) |
  tar -xf - -C "$tree"
cat >"$tree/debian/changelog" <<CHANGELOG
level-editor ($version) unstable; urgency=medium

  * Version $version, from the CMake project's VERSION.

 -- level editor developers <level-editor@users.noreply.invalid>  $(date -R -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}")
CHANGELOG
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) || {
  tail -n 40 "$work/build.log" >&2
  echo "make_deb: dpkg-buildpackage failed" >&2
  exit 1
}
deb=level-editor_${version}_${arch}.deb
cp "$work/$deb" "$out_dir/$deb"
echo "$out_dir/$deb"
