#!/bin/bash
# Measures level-palette quantise on real pictures of the kinds the scene
# brings in (photographs, painted backgrounds, pixel art, title-screen-like
# art), each scaled to 320 by 224, for 1, 3 and 4 lines, without and with
# dithering: the error E (bench-quantise score: the mean CIEDE2000
# difference over the pixels at linear levels, blurred along the rows 1, 2,
# 1 with dithering) and the CPU time of the whole command. With TILEQUANT
# set to a tilequant program built from its source, the same pictures go
# through it at the same settings (-np lines, -ps 16 with its one unused
# colour, 3 bits a channel; no dithering, or its ordered 4 by 4 and 2 by 2
# matrices for ours ordered and checker), its output mapped back to the
# console's levels and scored the same way, side by side in the same run.
# Informational only: nothing here fails on a figure.
# The pictures come from Debian packages (the Makefile's BENCH_PACKAGES):
#   mate-backgrounds (GPL-2+): nature/{LadyBird,Storm,FreshFlower,Garden,
#     Dune,Aqua}.jpg, photographs; abstract/Elephants.jpg, painted
#   desktop-base (GPL-2 and GPL-2+): the spacefun and softwaves themes'
#     boot screens, title-screen-like
#   fvwm-icons (GPL-2+): the FVWM banner, a title; and two sheets of its
#     icons, pixel art (at 1:1, and the 16-pixel ones doubled)
# Usage: bench/quantise.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
lp=$build/level-palette
score=$build/bench/bench-quantise
work=$(mktemp -d /tmp/level-editor-quantise.XXXXXX)
trap 'rm -rf "$work"' EXIT
mate=/usr/share/backgrounds/mate
base=/usr/share/desktop-base
icons=/usr/share/pixmaps/fvwm
tq=${TILEQUANT:-}
if [ -n "$tq" ] && [ ! -x "$tq" ]; then
  echo "TILEQUANT=$tq is not a program; measuring level-palette alone" >&2
  tq=""
fi

# A picture scaled to fill 320 by 224, its middle kept, as RGB.
fit() {
  convert "$1" -resize 320x224^ -gravity center -extent 320x224 -alpha off \
    -type TrueColor "PNG24:$work/$2.png"
}
fit "$mate/nature/LadyBird.jpg" ladybird
fit "$mate/nature/Storm.jpg" storm
fit "$mate/nature/FreshFlower.jpg" flower
fit "$mate/nature/Garden.jpg" garden
fit "$mate/nature/Dune.jpg" dune
fit "$mate/nature/Aqua.jpg" aqua
fit "$mate/abstract/Elephants.jpg" elephants
fit "$base/spacefun-theme/grub/grub-4x3.png" spacefun
fit "$base/softwaves-theme/grub/grub-16x9.png" softwaves
fit "$icons/banner.fvwm_tiger.xpm" banner
# Icon sheets: 40 icons of 30 to 48 pixels at 1:1 on a slate background,
# and 70 of 16 pixels doubled on grey.
big=() small=()
for f in "$icons"/*.xpm; do
  size=$(identify -format "%w %h" "$f" 2>/dev/null) || continue
  read -r w h <<<"$size"
  if [ "$w" -ge 30 ] && [ "$w" -le 48 ] && [ "$h" -ge 30 ] && [ "$h" -le 48 ]; then
    [ ${#big[@]} -lt 40 ] && big+=("$f")
  elif [ "$w" = 16 ] && [ "$h" = 16 ]; then
    [ ${#small[@]} -lt 70 ] && small+=("$f")
  fi
done
for f in "${big[@]}"; do
  convert "$f" -background '#283848' -alpha remove -gravity center \
    -extent 40x44 miff:-
done | montage - -tile 8x5 -geometry +0+0 miff:- |
  convert - -gravity center -background '#283848' -extent 320x224 -alpha off \
    -type TrueColor "PNG24:$work/icons.png"
for f in "${small[@]}"; do
  convert "$f" -background '#c0c0c0' -alpha remove miff:-
done | montage - -tile 10x7 -geometry +0+0 miff:- |
  convert - -filter point -resize 200% -gravity center -background '#c0c0c0' \
    -extent 320x224 -alpha off -type TrueColor "PNG24:$work/minis.png"
pictures=(ladybird storm flower garden dune aqua elephants spacefun softwaves
  banner icons minis)
[ -n "$tq" ] && for p in "${pictures[@]}"; do
  convert "$work/$p.png" -type TrueColor "BMP3:$work/$p.bmp"
done

# The CPU time (user and system, ms) of a command, its output to a file.
cpu_ms() {
  local out=$1 t
  shift
  t=$({ TIMEFORMAT='%3U %3S'; time "$@" >"$out" 2>&1; } 2>&1) || return 1
  awk -v t="$t" 'BEGIN {split(t, p, " "); printf "%.1f", 1000 * (p[1] + p[2])}'
}

row() { printf '%-10s %5s %-8s %8s %8s %8s %8s %8s\n' "$@"; }
echo "level-palette quantise on ${#pictures[@]} pictures of 320 x 224;" \
  "E the mean CIEDE2000 difference (blurred 1, 2, 1 along rows with" \
  "dithering), CPU ms of the whole command"
row picture lines dither "E" "E tq" "E ratio" "ms" "ms tq"
summary=$work/summary.txt
: >"$summary"
for lines in 1 3 4; do
  for dither in none ordered checker; do
    case $dither in
    none) tq_dither=none measure=none ;;
    ordered) tq_dither=ord4 measure=dithered ;;
    checker) tq_dither=ord2 measure=dithered ;;
    esac
    for p in "${pictures[@]}"; do
      ms=$(cpu_ms "$work/log" "$lp" quantise "$work/$p.png" "$work/out.png" \
        --lines "0-$((lines - 1))" --dither "$dither")
      e=$("$score" score "$work/$p.png" "$work/out.png" "$measure")
      e_tq=- ratio=- ms_tq=-
      if [ -n "$tq" ]; then
        ms_tq=$(cpu_ms "$work/log" "$tq" "$work/$p.bmp" "$work/tq.bmp" \
          "-np:$lines" -ps:16 -bgra:3331 "-dither:$tq_dither")
        convert "$work/tq.bmp" -type TrueColor "PNG24:$work/tq.png"
        e_tq=$("$score" score "$work/$p.png" "$work/tq.png" "$measure")
        ratio=$(awk -v a="$e" -v b="$e_tq" 'BEGIN {printf "%.3f", a / b}')
      fi
      row "$p" "$lines" "$dither" "$e" "$e_tq" "$ratio" "$ms" "$ms_tq"
      echo "$lines $dither $e ${e_tq/-/0} $ms ${ms_tq/-/0}" >>"$summary"
    done
  done
done
echo
echo "means over the pictures"
row "" lines dither "E" "E tq" "E ratio" "ms" "ms tq"
awk -v tq="$tq" '
  { k = $1 " " $2; n[k]++; e[k] += $3; t[k] += $4; m[k] += $5; mt[k] += $6
    if (!(k in order)) { order[k] = ++keys; name[keys] = k }
    g = ($2 == "none") ? "none" : "dithered"
    ge[g] += $3; gt[g] += $4; gm += $5; gmt += $6; count++ }
  END {
    for (i = 1; i <= keys; i++) {
      k = name[i]; split(k, p, " ")
      if (tq != "")
        printf "%-10s %5s %-8s %8.3f %8.3f %8.3f %8.1f %8.1f\n", "", p[1], p[2],
          e[k] / n[k], t[k] / n[k], e[k] / t[k], m[k] / n[k], mt[k] / n[k]
      else
        printf "%-10s %5s %-8s %8.3f %8s %8s %8.1f %8s\n", "", p[1], p[2],
          e[k] / n[k], "-", "-", m[k] / n[k], "-"
    }
    if (tq != "") {
      printf "\nwithout dithering E is %.3f of tilequant'\''s; with, %.3f;",
        ge["none"] / gt["none"], ge["dithered"] / gt["dithered"]
      printf " CPU time %.3f of its\n", gm / gmt
    }
  }' "$summary"
