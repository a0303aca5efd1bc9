#!/bin/bash
# level-palette on a 4 MiB ROM, each row against its floor in the same run:
# find against reading the file once (cat), patch (one pass for the
# checksum, then the safe save) against cp of the file followed by sync of
# the copy. Medians of 9, the two taking turns at going first.
# Informational only: nothing here fails on a time.
# Usage: bench/cli_game.sh BUILD_DIR
set -euo pipefail
lp=$(realpath "$1")/level-palette
work=$(mktemp -d /tmp/level-editor-bench-game.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
size=$((4 << 20))
head -c "$size" /dev/urandom >rom.bin
printf 'SEGA MEGA DRIVE ' | dd of=rom.bin bs=1 seek=256 conv=notrunc 2>/dev/null
printf '\x00\x3f\xff\xff' | dd of=rom.bin bs=1 seek=$((0x1A4)) conv=notrunc 2>/dev/null
printf '\x00\x00\x0e\xee\x00\x0e\x00\xe0\x0e\x00\x02\x22\x04\x44\x06\x66\x08\x88\x0a\xaa\x0c\xcc\x00\x02\x00\x20\x02\x00\x00\x04\x00\x40' >line.bin
dd if=line.bin of=rom.bin bs=1 seek=$((0x2A2C0)) conv=notrunc 2>/dev/null

now() { date +%s%N; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Milliseconds a command takes.
ms() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1 || true
  end=$(now)
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f\n", (b - a) / 1e6}'
}
copy_and_sync() { cp rom.bin copy.bin && sync copy.bin; }
for i in $(seq 9); do
  if ((i % 2)); then
    ms "$lp" find rom.bin line.bin >>find.ms
    ms cat rom.bin >>cat.ms
    ms "$lp" patch rom.bin line.bin --offset '$2A2C0' >>patch.ms
    ms copy_and_sync >>cp.ms
  else
    ms cat rom.bin >>cat.ms
    ms "$lp" find rom.bin line.bin >>find.ms
    ms copy_and_sync >>cp.ms
    ms "$lp" patch rom.bin line.bin --offset '$2A2C0' >>patch.ms
  fi
done
row() { printf '%-44s %10s %10s %8s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
f=$(median <find.ms) c=$(median <cat.ms) p=$(median <patch.ms) k=$(median <cp.ms)
row "4 MiB ROM (ms, median of 9)" level-palette floor ratio
row "find a line (floor: cat of the file)" "$f" "$c" "$(ratio "$f" "$c")"
row "patch a line (floor: cp, then sync)" "$p" "$k" "$(ratio "$p" "$k")"
