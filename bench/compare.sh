#!/bin/bash
# tavrel-solve and the numpy pipeline side by side on one full-size system (512 x 513 cells
# of 14-digit numbers, tab, CR LF, decimal comma), each as a whole process, alternating, RUNS
# times; prints the medians, the ratio and the peak resident size of tavrel-solve.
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

# Milliseconds of wall time for one run of the command, its output discarded.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

"$tool" "$work/system.txt" > "$work/tavrel.out"  # warm the page cache and check it solves
[ "$have_numpy" = yes ] && "$python" "$here/numpy_pipeline.py" "$work/system.txt" > /dev/null
for ((i = 0; i < runs; ++i)); do
  wall_ms "$tool" "$work/system.txt" >> "$work/tavrel.ms"
  if [ "$have_numpy" = yes ]; then
    wall_ms "$python" "$here/numpy_pipeline.py" "$work/system.txt" >> "$work/numpy.ms"
  fi
done

tavrel=$(median < "$work/tavrel.ms")
rss=$( { /usr/bin/time -f '%M' "$tool" "$work/system.txt" > /dev/null; } 2>&1 | tail -n 1)
echo "machine: $(nproc) processors, load $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "tavrel-solve, whole process: median $tavrel ms over $runs runs; peak resident $((rss / 1024)) MB"
if [ "$have_numpy" = yes ]; then
  numpy=$(median < "$work/numpy.ms")
  echo "numpy pipeline, whole process: median $numpy ms over $runs runs"
  awk -v t="$tavrel" -v n="$numpy" 'BEGIN {printf "ratio tavrel-solve / numpy: %.2f (target: under 0.25)\n", t / n}'
else
  echo "numpy pipeline: skipped, numpy is not installed (apt-get install python3-numpy)"
fi
