#!/usr/bin/env bash
# Our engines against the command-line tools users compare them with, side by
# side on one tree with warm caches: each run's wall time (median of --runs)
# and peak resident memory, the ratio of our time to each peer's, and whether
# every tool found the same files, matching lines and duplicate groups.
#   compare-peers.sh <build folder> [--files N] [--seed S] [--folder DIR] [--runs R]
#                    [--store-rows N]
# Without --folder a mixed-text tree of N files (about 10 KB each) is generated
# and removed afterwards; --files 100000 makes the 1 GB corpus. With --folder
# (a real tree such as /usr/include or /usr/share) the searches use words and
# masks that occur in such trees. Where a tool's result differs from ours,
# the lines, names or groups found by one side only are counted by cause.
# Ours searches contents with its scanning threads (one per core) and again
# with one scanning thread, which is what rg -j1 is compared with. The result
# store's own benchmarks run at --store-rows rows (1000000, or 10000000 for
# the 10-million-row figures, which take minutes; 0 for none).
set -euo pipefail
build=${1:?build folder}
shift
files=10000
seed=1
folder=
runs=3
store_rows=1000000
while [[ $# -gt 0 ]]; do
  case $1 in
    --files) files=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --store-rows) store_rows=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
driver=$build/peer_driver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ -z $folder ]]; then
  folder=$work/corpus
  echo "corpus: $("$driver" corpus "$folder" "$files" "$seed" 2>/dev/null) seed=$seed"
  masks=('*.txt')
  finds=(literal literal 'value=42 TODO' -F -F
         nocase nocase 'ERROR WARNING' -iF -iF
         unix unix 'x_1 (alpha|zulu)$' -E ''
         perl perl '\bTODO\s+x_\d\b' -P '')
else
  masks=('*.h' '*.hpp')
  finds=(literal literal 'return' -F -F
         nocase nocase 'error' -iF -iF
         unix unix '^#define [A-Z_]+ 0x[0-9a-f]+' -E ''
         perl perl '\bstatic\s+inline\b' -P ''
         perlassign perl '\b[A-Z_]{4,}\s*=' -P '')
fi
echo "tree: $folder"
# Warm the caches: every file read once.
find "$folder" -type f -print0 | xargs -0 cat > /dev/null 2>&1 || true

# One line per result: names sorted; duplicate groups as their sorted files.
normalise_names() { LC_ALL=C sort; }
# The output templates trim the result rows, so trailing blanks are not compared.
normalise_lines() { sed 's/[[:space:]]*$//' | LC_ALL=C sort; }
normalise_groups() { perl -00 -ne 'chomp; print join("\t", sort split /\n/), "\n" if length' | LC_ALL=C sort; }

# measure <label> <normaliser> <command...>: median seconds, peak KB, the
# median of the seconds our driver gives for the search alone (without its
# setup and the reading back of the rows; - for the peers), and the
# normalised result in $work/<label>.
measure() {
  local label=$1 normaliser=$2 i
  shift 2
  local times=() searches=() peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/out" 2> "$work/err" || true
    read -r seconds kb < <(tail -n1 "$work/time")
    times+=("$seconds")
    searches+=("$(sed -n 's/^find: search=//p' "$work/err")")
    ((kb > peak)) && peak=$kb
  done
  "$normaliser" < "$work/out" > "$work/$label"
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  search=$(printf '%s\n' "${searches[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  echo "$median $peak ${search:--}" > "$work/$label.figures"
}

printf '\n%-14s %-22s %8s %6s %9s %9s %10s\n' task tool count agrees "median s" "peak MB" "ours/peer"
row() {
  local task=$1 label=$2 tool=$3 ours=$4
  local median peak count agrees ratio
  read -r median peak _ < "$work/$label.figures"
  count=$(wc -l < "$work/$label")
  agrees=yes
  cmp -s "$work/$label" "$work/$ours" || agrees=NO
  ratio=$(awk -v o="$(cut -d' ' -f1 "$work/$ours.figures")" -v p="$median" \
    'BEGIN { if (p > 0) printf "%.2f", o / p; else print "-" }')
  [[ $label == "$ours" ]] && ratio=1.00
  printf '%-14s %-22s %8s %6s %9s %9.1f %10s\n' "$task" "$tool" "$count" "$agrees" "$median" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$ratio"
  [[ $agrees == yes ]] || explain "$ours" "$label"
}

# explain <ours> <peer>: what only one side found, counted by the cause its
# file shows: a symbolic link (ours searches links to files, grep -r and rg
# do not follow them), zero bytes (binary: grep prints one notice line, rg
# skips the file), a line of 4095 characters or more (ours cuts it into rows
# of the "Max Columns" width), text that is not UTF-8 (ours decodes it), or
# none of these.
explain() {
  local side
  for side in ours peer; do
    if [[ $side == ours ]]; then
      LC_ALL=C comm -23 "$work/$1" "$work/$2" > "$work/only"
    else
      LC_ALL=C comm -13 "$work/$1" "$work/$2" > "$work/only"
    fi
    [[ -s $work/only ]] || continue
    printf '%16s only %s: %s\n' '' "$side" "$(perl -e '
      my (%count, %cause);
      sub cause {
        my $path = shift;
        return "link" if -l $path;
        open(my $file, "<:raw", $path) or return "not a file";
        local $/;
        my $bytes = <$file>;
        return "binary" if $bytes =~ /\0/;
        return "long line" if $bytes =~ /[^\n]{4095}/;
        return "not UTF-8" unless utf8::decode(my $copy = $bytes);
        return "other";
      }
      while (<STDIN>) {
        chomp;
        my ($path) = /^([^\t:]*)/;
        $count{ $cause{$path} //= cause($path) }++;
      }
      print join(", ", map { "$count{$_} $_" } sort keys %count);' < "$work/only")"
  done
}

for mask in "${masks[@]}"; do
  measure names-ours normalise_names "$driver" names "$folder" "$mask"
  measure names-find normalise_names find "$folder" -type f -name "$mask"
  measure names-fd normalise_names fdfind -u -t f -g "$mask" "$folder"
  row "names $mask" names-ours "ours (walk)" names-ours
  row "names $mask" names-find "find -name" names-ours
  row "names $mask" names-fd "fdfind" names-ours
done

measure dups-ours normalise_groups "$driver" dups "$folder"
measure dups-jdupes normalise_groups jdupes -r "$folder"
measure dups-fdupes normalise_groups fdupes -rn "$folder"
row duplicates dups-ours "ours (content)" dups-ours
row duplicates dups-jdupes "jdupes -r" dups-ours
row duplicates dups-fdupes "fdupes -rn" dups-ours

# Find in files: every matching line as "path:line:text", as grep -rn prints it.
# rg searches hidden files and ignores no file (-uu), as grep -r does.
find_row() {
  local label=$1 syntax=$2 text=$3 grep_flags=$4 rg_flags=$5
  measure "find-$label-ours" normalise_lines "$driver" find "$folder" "$syntax" "$text"
  measure "find-$label-ours1" normalise_lines "$driver" find "$folder" "$syntax" "$text" 1
  measure "find-$label-grep" normalise_lines grep -rn $grep_flags -- "$text" "$folder"
  measure "find-$label-rg" normalise_lines rg -n --no-heading --color never -uu $rg_flags -- "$text" "$folder"
  measure "find-$label-rg1" normalise_lines rg -n --no-heading --color never -uu -j1 $rg_flags -- "$text" "$folder"
  row "find $label" "find-$label-ours" "ours (pool)" "find-$label-ours"
  row "find $label" "find-$label-ours1" "ours (1 scanner)" "find-$label-ours"
  row "find $label" "find-$label-grep" "grep -rn $grep_flags" "find-$label-ours"
  row "find $label" "find-$label-rg" "rg $rg_flags" "find-$label-ours"
  row "find $label" "find-$label-rg1" "rg -j1 $rg_flags" "find-$label-ours1"
  printf '%-14s %-22s %s s (pool), %s s (1 scanner)\n' "find $label" "ours, search alone" \
    "$(cut -d' ' -f3 "$work/find-$label-ours.figures")" "$(cut -d' ' -f3 "$work/find-$label-ours1.figures")"
}
# Five words a search: label, syntax, text, grep's flags, rg's flags.
for ((i = 0; i < ${#finds[@]}; i += 5)); do
  find_row "${finds[@]:i:5}"
done
echo "(find-in-files counts are matching lines)"

# --store-rows 0 leaves the result store's benchmarks out.
[[ $store_rows -gt 0 ]] || exit 0
echo
echo "result store, $store_rows rows (its own benchmarks):"
"$build/bench/result_store_bench" --benchmark_filter="StoreAtScale/$store_rows/" 2>/dev/null | tail -n +4
"$build/bench/record_file_bench" --benchmark_filter="AppendAndReadItems/$store_rows/" 2>/dev/null | tail -n +4
