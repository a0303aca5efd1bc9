#!/bin/bash
# level-palette is built without the toolkit: neither FLTK nor X11 is among
# the libraries it loads, directly or through another.
# Usage: links_test.sh LEVEL_PALETTE_BINARY
set -euo pipefail
needed=$(readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
loaded=$(ldd "$1")
status=0
for pattern in fltk libX11 libxcb libXft; do
  if echo "$needed $loaded" | grep -qi "$pattern"; then
    echo "FAIL: level-palette links $pattern"
    status=1
  fi
done
echo "$needed" | grep -q . || { echo "FAIL: no libraries read from $1"; status=1; }
[ "$status" = 0 ] && echo "level-palette links no toolkit: $(echo $needed)"
exit "$status"
