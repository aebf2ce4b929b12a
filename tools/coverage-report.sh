#!/usr/bin/env bash
# Line and branch coverage per folder of the program's sources, from the .gcda files of a
# coverage build (gcovr), with a detailed HTML report beside them.
# Usage: coverage-report.sh BUILD TITLE [HTML-FOLDER]
set -euo pipefail
build=$1
title=$2
html=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
# Throw branches and those the compiler adds for its own bookkeeping are no decision of the
# code's, and would drown the ones that are.
# One gcov at a time: gcovr 5.2's parallel workers can hang. CMake's compiler check is no part
# of the program.
options=(-r "$root" --object-directory "$build" --exclude-directories '.*/CMakeFiles/[0-9.]+$'
  --exclude-throw-branches --exclude-unreachable-branches
  -e "$root/tests/" -e "$root/fuzz/" -e "$root/bench/" -e "$root/build[^/]*/" -e '/usr/')
outputs=(--json-summary "$summary")
if [ -n "$html" ]; then
  mkdir -p "$html"
  outputs+=(--html-details "$html/index.html")
fi
gcovr "${options[@]}" "${outputs[@]}" >/dev/null
python3 - "$summary" "$title" <<'PY'
import collections, json, sys
files = json.load(open(sys.argv[1]))["files"]
folders = collections.defaultdict(lambda: [0, 0, 0, 0])
for f in files:
    name = f["filename"]
    folder = name.split("/")[0] if "/" in name else "."
    if folder == "platform" and name.count("/") > 1:
        folder = "/".join(name.split("/")[:2])
    t = folders[folder]
    t[0] += f["line_covered"]; t[1] += f["line_total"]
    t[2] += f["branch_covered"]; t[3] += f["branch_total"]
def pct(a, b):
    return f"{100.0 * a / b:5.1f}%" if b else "    -"
print(f"== coverage: {sys.argv[2]}")
print(f"{'folder':<26}{'lines':>18}{'branches':>20}")
total = [0, 0, 0, 0]
for folder in sorted(folders):
    t = folders[folder]
    total = [x + y for x, y in zip(total, t)]
    print(f"{folder:<26}{pct(t[0], t[1])} {t[0]:>5}/{t[1]:<6}{pct(t[2], t[3])} {t[2]:>6}/{t[3]:<6}")
print(f"{'all':<26}{pct(total[0], total[1])} {total[0]:>5}/{total[1]:<6}"
      f"{pct(total[2], total[3])} {total[2]:>6}/{total[3]:<6}")
PY
