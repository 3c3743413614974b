#!/usr/bin/env bash
# Runs `make test` (default) or the build of `make run` and prints how long
# each step took: wall time, and processor time (user + system, the compilers
# included), which the load of other work on the machine barely changes.
#   tools/ci-budget.sh [test|run] [make arguments, e.g. JOBS=2]
# For a clean-clone figure, remove build/ first and set CCACHE_DISABLE=1.
# Internally: tools/ci-budget.sh --phase <name> <log> <command...> runs one
# step for the Makefile and appends its times to <log>.
set -euo pipefail

if [[ "${1:-}" == "--phase" ]]; then
  name=$2 log=$3
  shift 3
  start=$(date +%s.%N)
  status=0
  /usr/bin/time -o "$log.step" -f '%U %S' env "$@" || status=$?
  end=$(date +%s.%N)
  read -r user sys < <(tail -n 1 "$log.step")
  rm -f "$log.step"
  printf '%s %s %s %s %s\n' "$name" "$start" "$end" "$user" "$sys" >> "$log"
  exit $status
fi

target=test
if [[ "${1:-}" == "test" || "${1:-}" == "run" ]]; then
  target=$1
  shift
fi
[[ "$target" == run ]] && target=run-build
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$(date +%s.%N)
status=0
make "$target" PHASE_LOG="$log" "$@" || status=$?
finished=$(date +%s.%N)
echo
echo "make $target: time of each step (load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
awk -v started="$started" -v finished="$finished" '
  { wall = $3 - $2; cpu = $4 + $5; total += cpu
    printf "%-16s %9.1f s wall %9.1f s processor\n", $1, wall, cpu }
  END { printf "%-16s %9.1f s wall %9.1f s processor\n", "total", finished - started, total }' "$log"
exit $status
