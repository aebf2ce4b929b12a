#!/usr/bin/env bash
# Makes data/tavrel.ico, the Windows programs' icon, from data/tavrel.svg: one image for each
# size that Windows shows (Debian's librsvg2-bin and icoutils). The .ico is kept in the tree,
# so that the Windows build needs neither.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=()
for size in 16 20 24 32 40 48 64 256; do
  rsvg-convert -w "$size" -h "$size" data/tavrel.svg -o "$work/$size.png"
  images+=("$work/$size.png")
done
# The largest as PNG inside the icon, the others as bitmaps for old readers.
icotool -c -o data/tavrel.ico -r "$work/256.png" "${images[@]:0:7}"
