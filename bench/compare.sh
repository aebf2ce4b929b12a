#!/bin/bash
# tavrel-solve and the numpy pipeline side by side on one full-size system (512 x 513 cells
# of 14-digit numbers, tab, CR LF, decimal comma), each as a whole process, alternating, RUNS
# times on all processors, on two and (tavrel-solve only) on one; prints the medians, the
# ratios and the peak resident size of tavrel-solve, each with its target; last, what starting
# and ending the process costs alone (--version, on all processors), the part of the whole that
# bench_PhasesBench's phases leave out.
# Usage: bench/compare.sh TAVREL_SOLVE [RUNS]. Without numpy only tavrel-solve is timed.
set -euo pipefail

tool=${1:?usage: compare.sh TAVREL_SOLVE [RUNS]}
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The system: a diagonally dominant block, so that the solve is regular.
"$python" - "$work/system.txt" <<'EOF'
import random, sys
random.seed(42)
rows = []
for r in range(512):
    cells = []
    for c in range(513):
        v = random.uniform(-1, 1)
        cells.append(("%.11f" % (v + 600) if c == r else "%.14f" % v).replace(".", ","))
    rows.append("\t".join(cells))
open(sys.argv[1], "w", newline="").write("\r\n".join(rows) + "\r\n")
EOF

have_numpy=no
if "$python" -c 'import numpy' 2>/dev/null; then have_numpy=yes; fi

# Milliseconds of wall time, to a tenth, for one run of the command, its output discarded.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  local tenths=$(((end - start) / 100000))
  echo "$((tenths / 10)).$((tenths % 10))"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

"$tool" "$work/system.txt" > "$work/tavrel.out"  # warm the page cache and check it solves
[ "$have_numpy" = yes ] && "$python" "$here/numpy_pipeline.py" "$work/system.txt" > /dev/null

# The processors of each configuration: all, the first two, the first one (taskset's lists).
all=$(nproc)
configs=(all 2 1)
pin() {  # pin CONFIG COMMAND...: runs COMMAND on the configuration's processors
  local config=$1
  shift
  case $config in
    all) "$@" ;;
    2) taskset -c 0,1 "$@" ;;
    1) taskset -c 0 "$@" ;;
  esac
}
for ((i = 0; i < runs; ++i)); do
  for config in "${configs[@]}"; do
    wall_ms pin "$config" "$tool" "$work/system.txt" >> "$work/tavrel-$config.ms"
    [ "$config" = all ] && wall_ms "$tool" --version >> "$work/start.ms"
    if [ "$have_numpy" = yes ] && [ "$config" != 1 ]; then
      wall_ms pin "$config" "$python" "$here/numpy_pipeline.py" "$work/system.txt" >> "$work/numpy-$config.ms"
    fi
  done
done

rss=$( { /usr/bin/time -f '%M' "$tool" "$work/system.txt" > /dev/null; } 2>&1 | tail -n 1)
echo "machine: $all processors, load $(cut -d ' ' -f 1-3 /proc/loadavg)"
declare -A target=([all]=20 [2]=55 [1]=85)
declare -A ratio_target=([all]=8 [2]=4)
for config in "${configs[@]}"; do
  processors=$config
  [ "$config" = all ] && processors=$all
  tavrel=$(median < "$work/tavrel-$config.ms")
  echo "tavrel-solve, whole process on $processors processors: median $tavrel ms over $runs runs (target: under ${target[$config]} ms)"
  if [ "$have_numpy" = yes ] && [ "$config" != 1 ]; then
    numpy=$(median < "$work/numpy-$config.ms")
    awk -v t="$tavrel" -v n="$numpy" -v p="$processors" -v goal="${ratio_target[$config]}" 'BEGIN {
      printf "numpy pipeline on %s processors: median %s ms; numpy / tavrel-solve: %.1f (target: at least %s)\n", p, n, n / t, goal }'
  fi
done
echo "tavrel-solve, peak resident size: $((rss / 1024)) MB (target: under 40 MB)"
echo "tavrel-solve --version, the start and the exit alone: median $(median < "$work/start.ms") ms"
if [ "$have_numpy" != yes ]; then
  echo "numpy pipeline: skipped, numpy is not installed (apt-get install python3-numpy)"
fi
