#!/usr/bin/env bash
# The threaded tests many times over, shuffled, on one core, on two and on all, each time beside
# a competing load of busy processes on the same cores, so that the threads are preempted at
# unlucky moments. A failure stops the run and shows the test's output.
# Usage: soak.sh BUILD REPEAT   (SOAK_FILTER: the tests, as a GoogleTest filter)
set -euo pipefail
build=$1
repeat=$2
filter=${SOAK_FILTER:-'*Thread*:*Pool*:SharedSteps.*'}
all=$(nproc)

load=()
stop_load() {
  local pid
  for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${load[@]}"; do wait "$pid" 2>/dev/null || true; done
  load=()
}
trap stop_load EXIT

configurations=(1)
[ "$all" -ge 2 ] && configurations+=(2)
[ "$all" -gt 2 ] && configurations+=("$all")
for cores in "${configurations[@]}"; do
  set=0-$((cores - 1))
  for ((i = 0; i < cores; ++i)); do
    taskset -c "$set" bash -c 'while :; do :; done' &
    load+=($!)
  done
  start=$SECONDS
  count=0
  for test in "$build"/bin/test_*; do
    case "$(basename "$test")" in test_gui | test_win32gui) continue ;; esac
    [ -n "$("$test" --gtest_list_tests --gtest_filter="$filter" | grep '^ ')" ] || continue
    log=$(mktemp)
    if ! taskset -c "$set" "$test" --gtest_filter="$filter" --gtest_repeat="$repeat" \
      --gtest_shuffle --gtest_fail_fast --gtest_brief=1 >"$log" 2>&1; then
      tail -n 60 "$log"
      rm -f "$log"
      echo "soak: $(basename "$test") failed on $cores core(s)" >&2
      exit 1
    fi
    rm -f "$log"
    count=$((count + 1))
  done
  stop_load
  printf 'soak: %d test program(s) x %d on %d core(s) beside %d busy process(es): %d s\n' \
    "$count" "$repeat" "$cores" "$cores" $((SECONDS - start))
done
