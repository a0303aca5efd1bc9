#!/bin/bash
# level-palette under faults that only the system can make: a flush that
# fails (strace's fault injection), a signal in the middle of a save, and
# other writers of the same ROM at the same time.
# Usage: faults_test.sh LEVEL_PALETTE
set -uo pipefail
lp=$(realpath "$1")
work=$(mktemp -d /tmp/level-editor-faults.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
check() { if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', want '$3'"; fi; }
# strace with its fault injection; a sanitizer build's leak check cannot
# run under ptrace, and would end the traced program with its own error.
# A command, not a function, so that in the background $! is strace.
traced=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace)

# A palette of 64 words, two lines of one colour, and a ROM with a console
# header (the end address at 0x1A4, its last byte) that it checksums.
words() { for _ in $(seq "$2"); do printf "$1"; done; }
words '\x02\x46' 64 >pal.bin
words '\x00\x0e' 16 >red.bin
words '\x0e\x00' 16 >blue.bin
yes 'level editor fault test' | head -c $((0x40000)) >rom.bin
printf 'SEGA' | dd of=rom.bin bs=1 seek=$((0x100)) conv=notrunc 2>/dev/null
printf '\x00\x03\xff\xff' | dd of=rom.bin bs=1 seek=$((0x1A4)) conv=notrunc 2>/dev/null
"$lp" checksum --fix rom.bin >/dev/null

# A file with a second name is written in place and kept whole: the flush
# after the cut failing puts back all of its 2 MiB.
head -c $((2 << 20)) /dev/urandom >big.bin
ln big.bin big-link.bin
cp big.bin big-before.bin
"${traced[@]}" -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=2 \
  "$lp" convert pal.bin big.bin 2>err.txt
check "a failed flush in place is a failure" "$?" 1
check "the 2 MiB file is whole again" "$(cmp big.bin big-before.bin && echo same)" same

# A flush of the folder that fails after the rename: the file is written.
"${traced[@]}" -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=2 \
  "$lp" convert pal.bin new.bin 2>err.txt
check "an unconfirmed rename exits 1" "$?" 1
check "it says what is true" "$(cat err.txt)" \
  "level-palette: new.bin: written, but the disk did not confirm it: Input/output error"
check "the new file holds the palette" "$(cmp new.bin pal.bin && echo same)" same

# A signal while the save waits for the disk: the temporary file goes, the
# ROM stays as it was, and the program ends by the signal.
for signal in TERM INT HUP; do
  cp rom.bin before.bin
  # With job control, as in a terminal: a background job of a script would
  # have SIGINT ignored, and an ignored signal stays ignored.
  set -m
  "${traced[@]}" -f -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000 \
    "$lp" patch rom.bin pal.bin --offset 0x1000 2>err.txt &
  tracer=$!
  set +m
  temp=""
  for _ in $(seq 200); do
    temp=$(ls -A | grep '^\.rom\.bin\.' || true)
    [ -n "$temp" ] && break
    sleep 0.05
  done
  [ -n "$temp" ] || fail "SIG$signal: the save made no temporary file"
  tracee=$(pgrep -P "$tracer" -x level-palette || true)
  kill -"$signal" "$tracee" 2>/dev/null
  wait "$tracer" 2>/dev/null
  status=$?
  check "SIG$signal ends the patch by the signal" "$status" "$((128 + $(kill -l "$signal")))"
  check "SIG$signal leaves no temporary file" "$(ls -A | grep -c '^\.rom\.bin\.')" 0
  check "SIG$signal leaves the ROM as it was" "$(cmp rom.bin before.bin && echo same)" same
done

# Two writers of one ROM at once, at different offsets: the lock makes them
# take turns, so both palettes are there every time.
lost=0
for i in $(seq 50); do
  "$lp" patch rom.bin red.bin --offset 0x2000 2>/dev/null &
  a=$!
  "$lp" patch rom.bin blue.bin --offset 0x3000 2>/dev/null &
  b=$!
  wait "$a" && wait "$b" || { fail "pair $i: a patch failed"; break; }
  cmp -s -i 0x2000:0 -n 32 rom.bin red.bin && cmp -s -i 0x3000:0 -n 32 rom.bin blue.bin ||
    lost=$((lost + 1))
  printf '\x00\x00' | dd of=rom.bin bs=1 seek=$((0x2000)) conv=notrunc 2>/dev/null
  printf '\x00\x00' | dd of=rom.bin bs=1 seek=$((0x3000)) conv=notrunc 2>/dev/null
done
check "50 pairs of patches at once keep both palettes" "$lost" 0
"$lp" checksum --fix rom.bin >/dev/null
check "the checksum is still right" "$("$lp" checksum rom.bin >/dev/null && echo ok)" ok

# A lock that fails (an I/O error) refuses the patch and writes nothing; a
# file system without locks ("not supported") lets it go on without one.
cp rom.bin before.bin
"${traced[@]}" -o /dev/null -e trace=flock -e inject=flock:error=EIO \
  "$lp" patch rom.bin red.bin --offset 0x2000 2>err.txt
check "a failed lock refuses the patch" "$?" 1
check "it says why" "$(cat err.txt)" \
  "level-palette: rom.bin: cannot lock it: Input/output error"
check "and leaves the ROM as it was" "$(cmp rom.bin before.bin && echo same)" same
"${traced[@]}" -o /dev/null -e trace=flock -e inject=flock:error=EOPNOTSUPP \
  "$lp" patch rom.bin red.bin --offset 0x2000 2>err.txt
check "a file system without locks still patches" "$?" 0
check "the palette is there" \
  "$(cmp -s -i 0x2000:0 -n 32 rom.bin red.bin && echo same)" same
cp before.bin rom.bin

# A writer that holds the lock for longer than 10 s: the patch gives up.
flock rom.bin sleep 15 &
holder=$!
for _ in $(seq 100); do
  grep -q "$(stat -c %i rom.bin)" /proc/locks 2>/dev/null && break
  sleep 0.05
done
cp rom.bin before.bin
"$lp" patch rom.bin red.bin --offset 0x2000 2>err.txt
check "a ROM another program holds is refused" "$?" 1
check "it says who has it" "$(cat err.txt)" \
  "level-palette: rom.bin is being written by another program"
check "and leaves it as it was" "$(cmp rom.bin before.bin && echo same)" same
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
