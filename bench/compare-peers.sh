#!/usr/bin/env bash
# Our engines against the command-line tools users compare them with, side by
# side on one tree with warm caches: each run's wall time (median of --runs)
# and peak resident memory, the ratio of our time to each peer's, and whether
# every tool found the same files and duplicate groups.
#   compare-peers.sh <build folder> [--files N] [--seed S] [--folder DIR] [--runs R]
# Without --folder a mixed-text tree of N files (about 10 KB each) is generated
# and removed afterwards; --files 100000 makes the 1 GB corpus.
set -euo pipefail
build=${1:?build folder}
shift
files=10000
seed=1
folder=
runs=3
while [[ $# -gt 0 ]]; do
  case $1 in
    --files) files=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
driver=$build/bench/peer_driver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ -z $folder ]]; then
  folder=$work/corpus
  echo "corpus: $("$driver" corpus "$folder" "$files" "$seed" 2>/dev/null) seed=$seed"
fi
echo "tree: $folder"
# Warm the caches: every file read once.
find "$folder" -type f -print0 | xargs -0 cat > /dev/null 2>&1 || true

# One line per result: names sorted; duplicate groups as their sorted files.
normalise_names() { LC_ALL=C sort; }
normalise_groups() { perl -00 -ne 'chomp; print join("\t", sort split /\n/), "\n" if length' | LC_ALL=C sort; }

# measure <label> <normaliser> <command...>: median seconds, peak KB, and the
# normalised result in $work/<label>.
measure() {
  local label=$1 normaliser=$2
  shift 2
  local times=() peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/out" 2>/dev/null || true
    read -r seconds kb < <(tail -n1 "$work/time")
    times+=("$seconds")
    ((kb > peak)) && peak=$kb
  done
  "$normaliser" < "$work/out" > "$work/$label"
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  echo "$median $peak" > "$work/$label.figures"
}

printf '\n%-11s %-22s %8s %6s %9s %9s %10s\n' task tool count agrees "median s" "peak MB" "ours/peer"
row() {
  local task=$1 label=$2 tool=$3 ours=$4
  local median peak count agrees ratio
  read -r median peak < "$work/$label.figures"
  count=$(wc -l < "$work/$label")
  agrees=yes
  cmp -s "$work/$label" "$work/$ours" || agrees=NO
  ratio=$(awk -v o="$(cut -d' ' -f1 "$work/$ours.figures")" -v p="$median" \
    'BEGIN { if (p > 0) printf "%.2f", o / p; else print "-" }')
  [[ $label == "$ours" ]] && ratio=1.00
  printf '%-11s %-22s %8s %6s %9s %9.1f %10s\n' "$task" "$tool" "$count" "$agrees" "$median" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$ratio"
}

measure names-ours normalise_names "$driver" names "$folder" '*.txt'
measure names-find normalise_names find "$folder" -type f -name '*.txt'
measure names-fd normalise_names fdfind -u -t f -g '*.txt' "$folder"
row names names-ours "ours (walk)" names-ours
row names names-find "find -name" names-ours
row names names-fd "fdfind" names-ours

measure dups-ours normalise_groups "$driver" dups "$folder"
measure dups-jdupes normalise_groups jdupes -r "$folder"
measure dups-fdupes normalise_groups fdupes -rn "$folder"
row duplicates dups-ours "ours (content)" dups-ours
row duplicates dups-jdupes "jdupes -r" dups-ours
row duplicates dups-fdupes "fdupes -rn" dups-ours

echo
echo "find-in-files: left out; the driver has no find-in-files mode yet (grep -r, rg)."
echo
echo "result store, 10 million rows (its own benchmark):"
"$build/bench/record_file_bench" --benchmark_filter='AppendAndReadItems/10000000' 2>/dev/null | tail -n +4
