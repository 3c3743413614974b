#!/usr/bin/env bash
# Runs every benchmark program built in the given build folder.
set -euo pipefail
build=${1:?build folder}
found=0
while IFS= read -r program; do
  found=1
  echo "== $(basename "$program")"
  "$program"
done < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
if [[ $found -eq 0 ]]; then
  echo "No benchmarks are built yet."
fi
