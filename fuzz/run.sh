#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, at most JOBS at once (default 2), from
# its seed corpus in fuzz/corpus/<name>/. Inputs the fuzzer finds go to BUILD/corpus/<name>/ (the
# seed corpus stays as committed); a crash, hang, leak or sanitizer report is written to
# BUILD/findings/<name>-* and fails the run.
#   fuzz/run.sh BUILD SECONDS [JOBS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run.sh BUILD SECONDS [JOBS] [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [JOBS] [TARGET...]}
jobs=${3:-2}
shift $(($# < 3 ? $# : 3))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < "$build/fuzzers.txt"
fi

run_one() {
  local name=$1 work="$build/corpus/$1" log="$build/logs/$1.log"
  mkdir -p "$work" "$build/findings" "$build/logs"
  # A target without committed seeds starts from nothing rather than failing on a missing folder.
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  # Fixed seed, bounded memory, and a slow input counts as a hang.
  if "$build/fuzz/$name" -max_total_time="$seconds" -seed=1 -rss_limit_mb=2048 \
      -timeout=10 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name-" "$work" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $name ok ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FAILED (log: $log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5
    return 1
  fi
}

failed=0
running=0
pids=()
for name in "${targets[@]}"; do
  [ -n "$name" ] || continue
  run_one "$name" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
