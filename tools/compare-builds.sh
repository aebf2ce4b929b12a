#!/usr/bin/env bash
# Runs two builds of tavrel-solve, the native one and the Windows one under Wine, on the same
# inputs in the same locales, and compares standard output, standard error and the exit
# status byte for byte. Prints the first difference and fails on any.
# Usage: compare-builds.sh [--quick] NATIVE_TOOL WINDOWS_TOOL
#   the inputs: the fuzz seeds and generated systems of several sizes (up to 512 equations,
#   20 with --quick), each with ',' and '.' decimals, in a spreadsheet's and an editor's
#   layout, dense, with a dependent column and with a zero column; each solved with and
#   without --sort in the C and the ru_RU.UTF-8 locale.
set -euo pipefail

quick=0
if [ "${1:-}" = "--quick" ]; then
  quick=1
  shift
fi
[ $# -eq 2 ] || { echo "usage: compare-builds.sh [--quick] NATIVE_TOOL WINDOWS_TOOL" >&2; exit 2; }
native=$(realpath "$1")
windows=$(realpath "$2")
tools=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$tools")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/native" "$work/windows"

# One system: generate N DECIMAL LAYOUT SHAPE SEED > file. The numbers are integers,
# fixed-point and scientific texts of varied length; SHAPE dependent repeats column 1 in
# column 2, zero empties column 1 (both leave the columns permuted).
generate() {
  local sep eol
  case "$3" in
    sheet) sep=$'\t' eol=$'\r\n' ;;
    editor) sep=' ' eol=$'\n' ;;
  esac
  awk -v n="$1" -v dec="$2" -v sep="$sep" -v eol="$eol" -v shape="$4" -v seed="$5" '
    function number(  kind, x, digits, text) {
      kind = int(rand() * 4)
      x = (rand() - 0.5) * 10 ^ int(rand() * 7 - 3)
      if (kind == 0) text = sprintf("%d", int(x * 1000))
      else if (kind == 1) { digits = 1 + int(rand() * 12); text = sprintf("%." digits "f", x) }
      else if (kind == 2) { digits = int(rand() * 15); text = sprintf("%." digits "e", x) }
      else text = sprintf("%.17g", x)
      gsub(/\./, dec, text)
      return text
    }
    BEGIN {
      srand(seed)
      for (i = 1; i <= n; i++) {
        first = number()
        line = ""
        for (j = 1; j <= n + 1; j++) {
          cell = (j == 1) ? first : number()
          if (shape == "dependent" && j == 2) cell = first
          if (shape == "zero" && j == 1) cell = "0"
          line = line (j > 1 ? sep : "") cell
        }
        printf "%s%s", line, eol
      }
    }'
}

for seeds in "$repo"/fuzz/corpus/*/; do
  [ "$quick" -eq 1 ] && case "$seeds" in */paste/ | */solve/) ;; *) continue ;; esac
  for seed in "$seeds"*; do cp "$seed" "$work/in/$(basename "$seeds")-$(basename "$seed")"; done
done
if [ "$quick" -eq 1 ]; then
  sizes=(3 20)
  shapes=(dense zero)
else
  sizes=(2 3 7 33 100 257 512)
  shapes=(dense dependent zero)
fi
seed=1
for n in "${sizes[@]}"; do
  for decimal in , .; do
    for layout in sheet editor; do
      for shape in "${shapes[@]}"; do
        generate "$n" "$decimal" "$layout" "$shape" $((seed++)) \
          >"$work/in/$n-$shape-$layout-$([ "$decimal" = , ] && echo comma || echo point)"
      done
    done
  done
done

inputs=("$work"/in/*)
runs=0
for locale in C ru_RU.UTF-8; do
  for sort in "" --sort; do
    for input in "${inputs[@]}"; do
      name="$(basename "$input")${sort:+-sort}-$locale"
      status=0
      LC_ALL=$locale LANG=$locale "$native" $sort <"$input" \
        >"$work/native/$name.out" 2>"$work/native/$name.err" || status=$?
      echo "$status" >"$work/native/$name.status"
      status=0
      "$tools/wine-run.sh" --locale "$locale" "$windows" $sort <"$input" \
        >"$work/windows/$name.out" 2>"$work/windows/$name.err" || status=$?
      echo "$status" >"$work/windows/$name.status"
      runs=$((runs + 1))
    done
  done
done

if ! diff -r -q "$work/native" "$work/windows" >"$work/differences"; then
  echo "compare-builds: the builds differ on $(wc -l <"$work/differences") of $((3 * runs)) files:"
  head -n 5 "$work/differences"
  first=$(head -n 1 "$work/differences" | awk '{print $2}')
  cmp "$first" "${first/\/native\//\/windows\/}" || true
  exit 1
fi
solved=$(grep -lx 0 "$work"/native/*.status | wc -l)
echo "compare-builds: ${#inputs[@]} inputs, $runs runs in each build ($solved solved, the others" \
  "with a message), the same bytes"
