#!/bin/bash
# level-palette.exe under Wine against the Linux build's level-palette: the
# same commands in twin folders must write the same bytes (PNG files: the
# same pixels and palette), print the same text and exit the same way.
# Then what only Windows can get wrong: names outside the ANSI code page,
# binary bytes through standard output and a patched ROM, a convert onto an
# existing or read-only file, and a convert onto its own input.
# Usage: cli_test.sh LINUX_LEVEL_PALETTE WINDOWS_LEVEL_PALETTE_EXE
set -uo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
. "$here/wine_lib.sh"
work=$(mktemp -d /tmp/level-editor-windows-cli.XXXXXX)
trap 'wine_end; rm -rf "$work"' EXIT
wine_begin
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

mkdir -p "$work/linux" "$work/windows"
# The fixtures, the same in both folders: a palette of 64 words, and a ROM
# of seeded random bytes with a header, a palette at $8000 and the bytes a
# text mode would change (0a 0d 1a 00) all through it.
python3 - "$work" <<'EOF'
import random, struct, sys
work = sys.argv[1]
random.seed(29)
pal = b"".join(struct.pack(">H", random.randrange(0, 8) << 9 | random.randrange(0, 8) << 5 | random.randrange(0, 8) << 1) for _ in range(64))
rom = bytearray(random.randrange(256) for _ in range(0x10000))
rom[0x100:0x110] = b"SEGA MEGA DRIVE "
for at in range(0x200, 0x10000, 97):
    rom[at:at + 6] = b"\x0a\x0d\x1a\x00\x0a\x0a"
rom[0x8000:0x8080] = pal
for side in ("linux", "windows"):
    open(f"{work}/{side}/pal.bin", "wb").write(pal)
    open(f"{work}/{side}/rom.bin", "wb").write(rom)
    open(f"{work}/{side}/line.bin", "wb").write(pal[32:64])
EOF

# run SIDE ARGS...: the program of that side in its folder; its standard
# output and error go to files named by the step, its status is returned.
step=0
run() {
  local side=$1
  shift
  step=$((step + 1))
  if [ "$side" = linux ]; then
    (cd "$work/linux" && "$linux" "$@" >"../out.linux.$step" 2>"../err.linux.$step")
  else
    (cd "$work/windows" && wine "$windows" "$@" >"../out.windows.$step" \
      2>"../err.windows.$step")
  fi
}

# twin WHAT ARGS...: the command on both sides; the same status, standard
# output and error.
twin() {
  local what=$1 a b
  shift
  run linux "$@"
  a=$?
  run windows "$@"
  b=$?
  local l=$((step - 1)) w=$step
  [ "$a" = "$b" ] || fail "$what: exit $b on Windows, $a on Linux"
  cmp -s "$work/out.linux.$l" "$work/out.windows.$w" ||
    fail "$what: standard output differs: $(od -c "$work/out.windows.$w" | head -3)"
  cmp -s "$work/err.linux.$l" "$work/err.windows.$w" ||
    fail "$what: standard error differs: '$(cat "$work/err.windows.$w")' against '$(cat "$work/err.linux.$l")'"
  return "$a"
}

# same_file WHAT NAME: the file NAME is the same in both folders.
same_file() {
  local l=$work/linux/$2 w=$work/windows/$2
  [ -f "$w" ] || { fail "$1: Windows wrote no $2"; return; }
  case $2 in
  *.png)
    # The same pixels, and the same palette read back.
    cmp -s <(convert "$l" rgba:-) <(convert "$w" rgba:-) ||
      fail "$1: $2's pixels differ"
    cmp -s <("$linux" convert "$l" -) <("$linux" convert "$w" -) ||
      fail "$1: $2's palette differs"
    ;;
  *) cmp -s "$l" "$w" || fail "$1: $2 differs: $(cmp "$l" "$w")" ;;
  esac
}

# Every format, out of a raw file and back into one.
for format in bin asm gas s c h gpl pal act png; do
  twin "convert to $format" convert pal.bin "out.$format" &&
    same_file "convert to $format" "out.$format"
  twin "convert $format back" convert "out.$format" "back.$format.bin" &&
    same_file "convert $format back" "back.$format.bin"
done
twin "measured levels" convert --levels measured --entries 16:64 pal.bin \
  measured.gpl && same_file "measured levels" measured.gpl
twin "the level line" convert line.bin line.pal && same_file "the level line" line.pal

# Standard output and input carry the bytes as they are: no CR is added.
twin "asm to standard output" convert pal.bin - --to asm
grep -q $'\r' "$work/out.windows.$step" && fail "a CR in standard output"
(cd "$work/windows" && wine "$windows" convert --from gpl - stdin.bin <out.gpl) ||
  fail "a palette from standard input"
cmp -s "$work/windows/stdin.bin" "$work/windows/pal.bin" ||
  fail "a palette from standard input differs"

# Binary bytes through standard output, which is no terminal here, as
# into a file; /dev/stdin is an ordinary name on Windows.
twin "bin to standard output" convert pal.bin - --to bin
cmp -s "$work/out.windows.$step" "$work/windows/pal.bin" ||
  fail "binary standard output differs: $(cmp "$work/out.windows.$step" "$work/windows/pal.bin")"
twin "extract to standard output" extract rom.bin - --offset 0x8000 --lines 4 --to bin
cmp -s "$work/out.windows.$step" "$work/windows/pal.bin" ||
  fail "extract to standard output differs"
# (Wine maps it to the Linux path, a pipe and no regular file; Windows
# itself has no such file: either way a name, not standard input.)
(cd "$work/windows" && wine "$windows" convert /dev/stdin x.bin <pal.bin 2>err.txt) &&
  fail "/dev/stdin was read as standard input on Windows"
grep -q "^level-palette: /dev/stdin: " "$work/windows/err.txt" ||
  fail "/dev/stdin on Windows: $(cat "$work/windows/err.txt")"
[ -e "$work/windows/x.bin" ] && fail "/dev/stdin on Windows wrote x.bin"

# What the commands that read and tell print.
twin "show" show pal.bin
twin "check" check line.bin
twin "diff" diff pal.bin back.gpl.bin
twin "a missing file" convert missing.bin x.gpl
twin "find" find rom.bin line.bin

# A ROM patched and its checksum fixed: every other byte stays, the
# 0a 0d 1a 00 runs too.
twin "patch" patch --offset 0x8000 rom.bin out.gpl && same_file "patch" rom.bin
twin "checksum --fix" checksum --fix rom.bin && same_file "checksum" rom.bin
twin "checksum" checksum rom.bin
cmp -s <(head -c 256 "$work/windows/rom.bin") <(head -c 256 "$work/windows/../linux/rom.bin") ||
  fail "the ROM's first bytes differ"

# A name with Cyrillic letters, written and read back, with the label made
# of it.
name='Палитра уровня.asm'
twin "a Cyrillic name" convert pal.bin "$name" && same_file "a Cyrillic name" "$name"
twin "a Cyrillic name read" convert "$name" "Назад.bin" &&
  same_file "a Cyrillic name read" "Назад.bin"

# Onto an existing, longer file: replaced whole, and no temporary file
# left beside it.
head -c 5000 /dev/urandom >"$work/linux/existing.gpl"
cp "$work/linux/existing.gpl" "$work/windows/existing.gpl"
twin "convert onto an existing file" convert pal.bin existing.gpl &&
  same_file "convert onto an existing file" existing.gpl
cd "$work/windows" || exit 1
ls -a | grep -q '^\.existing' && fail "a temporary file was left: $(ls -a)"
# A read-only file is refused and kept.
cp out.asm locked.gpl
chmod a-w locked.gpl
wine "$windows" convert pal.bin locked.gpl 2>err.txt && fail "a read-only file was written"
grep -q "Permission denied" err.txt || fail "the refusal of a read-only file: $(cat err.txt)"
cmp -s locked.gpl out.asm || fail "the read-only file changed"
# Never onto its own input, by any spelling of its name.
wine "$windows" convert pal.bin '.\PAL.BIN' 2>err.txt && fail "a convert onto its input ran"
grep -q "is the input" err.txt || fail "onto the input: $(cat err.txt)"
cmp -s pal.bin ../linux/pal.bin || fail "the input changed"

[ "$status" = 0 ] && echo "level-palette.exe matches level-palette ($step runs)"
exit "$status"
