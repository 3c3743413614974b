#!/usr/bin/env bash
# The find-in-files table of the speed goals: for /usr/share and
# /usr/include, the four searches (literal `Copyright`, case-insensitive
# `license`, Unix `(void|int) [a-z_]+\(`, Perl `\b[A-Z_]{4,}\s*=`), ours with
# the scanning pool and with one scanning thread against `rg`, `rg -j1`,
# `rg --sort path` and `grep -r`, whole processes with warm caches: the
# median wall seconds of --runs runs, the user+system seconds of the same
# run, the peak resident memory, and the ratios the goals are stated in.
#   find-table.sh <Release build folder with peer_driver> [--runs N] [--trees "DIR..."]
# The runs of one row are interleaved (ours, then each peer, in turn), so
# that a change of load falls on every tool alike.
set -euo pipefail
build=${1:?Release build folder}
shift
runs=5
trees="/usr/share /usr/include"
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --trees) trees=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
driver=$build/peer_driver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v rg > /dev/null || { echo "rg is not installed" >&2; exit 2; }

# Each search: its name, our syntax, the text, rg's option and grep's (rg's
# own syntax is the extended one: its -E names an encoding).
names=(literal nocase unix perl)
syntaxes=(literal nocase unix perl)
texts=('Copyright' 'license' '(void|int) [a-z_]+\(' '\b[A-Z_]{4,}\s*=')
rgopts=(-F -iF '' -P)
grepopts=(-F -iF -E -P)

# run <label> <command...>: one run's wall, processor seconds and peak KB
# appended to $work/<label>.
run() {
  local label=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" > /dev/null 2>&1 || true
  read -r wall user sys kb < <(tail -n1 "$work/time")
  echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }') $kb" >> "$work/$label"
}

# median <label> <field>: the median of a field over the runs.
median() {
  cut -d' ' -f"$2" "$work/$1" | sort -g | sed -n "$(((runs + 1) / 2))p"
}

peak_mb() {
  cut -d' ' -f3 "$work/$1" | sort -g | tail -n1 | awk '{ printf "%.1f", $1 / 1024 }'
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

echo "machine: $(nproc) cores, load average at the start $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %-8s | %6s %6s %6s %6s %6s %6s | %5s %5s %5s %5s | %5s %5s | %9s\n' \
  tree search ours ours1 rg rg-j1 rg-sp grep "/rg" "1/j1" "/sp" "/grep" "cpu" "cpu1" "peak MB"
for tree in $trees; do
  find "$tree" -type f -print0 | xargs -0 cat > /dev/null 2>&1 || true
  for s in "${!names[@]}"; do
    name=${names[s]} syntax=${syntaxes[s]} text=${texts[s]} rgopt=${rgopts[s]} grepopt=${grepopts[s]}
    rm -f "$work"/{ours,ours1,rg,rgj1,rgsp,grep}
    for ((i = 0; i < runs; i++)); do
      run ours "$driver" find "$tree" "$syntax" "$text"
      run ours1 "$driver" find "$tree" "$syntax" "$text" 1
      run rg rg -n --no-heading --color never -uu ${rgopt:+"$rgopt"} -- "$text" "$tree"
      run rgj1 rg -n --no-heading --color never -uu -j1 ${rgopt:+"$rgopt"} -- "$text" "$tree"
      run rgsp rg -n --no-heading --color never -uu --sort path ${rgopt:+"$rgopt"} -- "$text" "$tree"
      run grep grep -rn "$grepopt" -- "$text" "$tree"
    done
    printf '%-12s %-8s | %6s %6s %6s %6s %6s %6s | %5s %5s %5s %5s | %5s %5s | %4s/%4s\n' \
      "$tree" "$name" "$(median ours 1)" "$(median ours1 1)" "$(median rg 1)" "$(median rgj1 1)" \
      "$(median rgsp 1)" "$(median grep 1)" \
      "$(ratio "$(median ours 1)" "$(median rg 1)")" "$(ratio "$(median ours1 1)" "$(median rgj1 1)")" \
      "$(ratio "$(median ours 1)" "$(median rgsp 1)")" "$(ratio "$(median ours 1)" "$(median grep 1)")" \
      "$(ratio "$(median ours 2)" "$(median rg 2)")" "$(ratio "$(median ours1 2)" "$(median rgj1 2)")" \
      "$(peak_mb ours)" "$(peak_mb rg)"
  done
done
echo "wall seconds are medians of $runs runs; /rg, 1/j1, /sp, /grep are ours over the peer's wall time (pool, one"
echo "scanning thread, pool against rg --sort path, pool against grep -r); cpu and cpu1 the same ratios of"
echo "user+system seconds; peak MB ours/rg with the pool. Load average at the end $(cut -d' ' -f1-3 /proc/loadavg)."
