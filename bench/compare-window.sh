#!/usr/bin/env bash
# The program's window against the headless driver on one find-in-files
# search with warm caches: the seconds from Start to the end of search as
# window_find_driver reports them (under xvfb-run), beside the seconds of
# `peer_driver find <folder> literal <text>`, run by run and interleaved, the
# medians, the ratio window/driver and whether both found the same number of
# lines. Several build folders (say a build of main and one of a branch) are
# measured in the same rounds, one after another.
#   compare-window.sh <build folder>... [--folder DIR] [--text TEXT] [--runs R]
set -euo pipefail
builds=()
folder=/usr/share
text=Copyright
runs=3
while [[ $# -gt 0 ]]; do
  case $1 in
    --folder) folder=$2; shift 2 ;;
    --text) text=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --*) echo "unknown option: $1" >&2; exit 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
((${#builds[@]} > 0)) || { echo "usage: compare-window.sh <build folder>... [--folder DIR] [--text TEXT] [--runs R]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
display=()
[[ -n ${DISPLAY:-} ]] || display=(xvfb-run -a -s '-screen 0 1280x1024x24')

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "search: $folder, literal \"$text\""
find "$folder" -type f -print0 | xargs -0 cat > /dev/null 2>&1 || true

# run <label> <command...>: appends "seconds count" of the run's summary line
# ("<mode>: count=N seconds=S" on standard error) to $work/<label>.
run() {
  local label=$1 line
  shift
  line=$("$@" 2>&1 >/dev/null | grep -E '^(find|window): count=' | tail -n1) || true
  [[ -n $line ]] || { echo "$label: no summary line" >&2; return 1; }
  local count=${line#*count=} seconds=${line#*seconds=}
  echo "${seconds%% *} ${count%% *}" >> "$work/$label"
  printf '  %-40s %s\n' "$label" "$line"
}

for ((round = 1; round <= runs; round++)); do
  echo "round $round"
  for i in "${!builds[@]}"; do
    build=${builds[$i]}
    run "driver-$i" "$build/peer_driver" find "$folder" literal "$text"
    run "window-$i" "${display[@]}" "$build/window_find_driver" "$folder" "$text"
  done
done

median() { cut -d' ' -f1 "$1" | sort -g | sed -n "$(((runs + 1) / 2))p"; }
for i in "${!builds[@]}"; do
  driver=$(median "$work/driver-$i")
  window=$(median "$work/window-$i")
  counts=$(cut -d' ' -f2 "$work/driver-$i" "$work/window-$i" | sort -u | tr '\n' ' ')
  agree=yes
  [[ $(wc -w <<< "$counts") -eq 1 ]] || agree="no ($counts)"
  printf '%s: driver %.3f s, window %.3f s, window/driver %.2f, same count: %s\n' \
    "${builds[$i]}" "$driver" "$window" "$(awk -v w="$window" -v d="$driver" 'BEGIN { print w / d }')" "$agree"
done
