#!/bin/bash
# Times level-palette on a table of 10,000 palettes (128 bytes each): raw to
# assembler text and back, and to C and back, each against a plain copy of
# the same input file (the floor any conversion pays for reading and
# writing it), side by side in one run. Informational only.
# Usage: bench/cli_convert.sh BUILD_DIR [RUNS]
set -euo pipefail
cli=$(realpath "$1")/level-palette
runs=${2:-5}
work=$(mktemp -d /tmp/level-palette-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# 10,000 palettes of well-formed words, different from one another.
python3 - "$work/table.bin" <<'PY' 2>/dev/null || {
import sys
with open(sys.argv[1], "wb") as f:
    for p in range(10000):
        for e in range(64):
            f.write(bytes([2 * ((p + e) % 8), (2 * (e // 8 % 8)) << 4 | 2 * ((p * 3 + e) % 8)]))
PY
  # Without python: the same size of well-formed words from a pattern.
  head -c 1280000 /dev/zero | tr '\0' '\2' >"$work/table.bin"
}

# Milliseconds of the median of RUNS runs of a command.
time_ms() {
  local times=() i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)] / 1000}'
}

"$cli" convert "$work/table.bin" "$work/table.asm" # warm-up, and the inputs
"$cli" convert "$work/table.bin" "$work/table.c"
copy_bin=$(time_ms cp "$work/table.bin" "$work/copy.bin")
copy_asm=$(time_ms cp "$work/table.asm" "$work/copy.asm")
copy_c=$(time_ms cp "$work/table.c" "$work/copy.c")
to_asm=$(time_ms "$cli" convert "$work/table.bin" "$work/out.asm")
from_asm=$(time_ms "$cli" convert "$work/table.asm" "$work/out.bin")
to_c=$(time_ms "$cli" convert "$work/table.bin" "$work/out.c")
from_c=$(time_ms "$cli" convert "$work/table.c" "$work/out2.bin")
cmp -s "$work/table.bin" "$work/out.bin" || echo "warning: the assembler round trip differs" >&2
cmp -s "$work/table.bin" "$work/out2.bin" || echo "warning: the C round trip differs" >&2

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
row() { printf '%-40s %10s %10s %8s\n' "$@"; }
echo "10,000 palettes: $(stat -c %s "$work/table.bin") bytes raw," \
  "$(stat -c %s "$work/table.asm") as assembler; median of $runs runs"
row "conversion" "ms" "copy ms" "ratio"
row "bin -> asm" "$to_asm" "$copy_bin" "$(ratio "$to_asm" "$copy_bin")"
row "asm -> bin" "$from_asm" "$copy_asm" "$(ratio "$from_asm" "$copy_asm")"
row "bin -> c" "$to_c" "$copy_bin" "$(ratio "$to_c" "$copy_bin")"
row "c -> bin" "$from_c" "$copy_c" "$(ratio "$from_c" "$copy_c")"
echo "round trip through assembler: $(awk -v a="$to_asm" -v b="$from_asm" 'BEGIN {printf "%.1f", a + b}') ms," \
  "$(awk -v a="$to_asm" -v b="$from_asm" 'BEGIN {printf "%.3f", (a + b) / 1000}') of a second"
