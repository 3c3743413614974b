#!/usr/bin/env bash
# The converter's PDF text against pdftotext on the same files, with warm
# caches: each run's wall time (median of --runs) and peak resident memory,
# the ratio of our time to pdftotext's, and whether both give the same words
# in the same order.
#   compare-pdf.sh <build folder> [--folder DIR] [--pages N] [--runs R]
# Measured: the PDF fixtures of the tests, a generated text PDF of N pages
# (500), and, with --folder, every PDF below DIR.
set -euo pipefail
build=${1:?build folder}
shift
folder=
pages=500
runs=3
while [[ $# -gt 0 ]]; do
  case $1 in
    --folder) folder=$2; shift 2 ;;
    --pages) pages=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
driver=$build/bench/pdf_text_driver
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A text PDF of $pages pages, 45 lines of words each, Flate-compressed.
python3 - "$work/generated.pdf" "$pages" <<'PY'
import random, sys, zlib
path, pages = sys.argv[1], int(sys.argv[2])
rng = random.Random(1)
words = ["lighthouse", "keeper", "storm", "gull", "lamp", "tide", "harbour", "rope", "signal", "night"]
objects = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}
kids = []
for page in range(pages):
    lines = [" ".join(rng.choice(words) for _ in range(10)) for _ in range(45)]
    content = b"BT /F1 11 Tf 72 760 Td 14 TL " + b" ".join(b"(%s) Tj T*" % l.encode() for l in lines) + b" ET"
    data = zlib.compress(content)
    number = 4 + 2 * page
    objects[number] = b"<< /Type /Page /Parent 2 0 R /Contents %d 0 R >>" % (number + 1)
    objects[number + 1] = b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream"
    kids.append(number)
objects[2] = b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>" % (
    b" ".join(b"%d 0 R" % k for k in kids), len(kids))
out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
offsets = {}
for n in sorted(objects):
    offsets[n] = len(out)
    out += b"%d 0 obj\n" % n + objects[n] + b"\nendobj\n"
xref = len(out)
size = max(objects) + 1
out += b"xref\n0 %d\n0000000000 65535 f \n" % size
for n in range(1, size):
    out += b"%010d 00000 n \n" % offsets[n] if n in offsets else b"0000000000 65535 f \n"
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, xref)
open(path, "wb").write(out)
PY

sets=("fixtures:$here/../tests/data/docconv/pdf" "generated:$work/generated.pdf")
[[ -n $folder ]] && sets+=("folder:$folder")

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
words() { tr -c '[:alnum:]' '\n' | grep -v '^$' || true; }

# measure <label> <command...>: median seconds and peak KB of the whole set.
measure() {
  local label=$1
  shift
  local times=() peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/$label.out" 2>/dev/null || true
    read -r seconds kb < <(tail -n1 "$work/time")
    times+=("$seconds")
    ((kb > peak)) && peak=$kb
  done
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  echo "$median $peak" > "$work/$label.figures"
  words < "$work/$label.out" > "$work/$label.words"
}

printf '\n%-10s %-12s %6s %8s %9s %9s %10s\n' set tool files agrees "median s" "peak MB" "ours/peer"
for entry in "${sets[@]}"; do
  name=${entry%%:*}
  path=${entry#*:}
  mapfile -t files < <(find "$path" -name '*.pdf' -type f | LC_ALL=C sort)
  # pdftotext opens one file per run: a loop in one shell for the whole set.
  measure "$name-ours" "$driver" "${files[@]}"
  measure "$name-peer" bash -c 'for f in "$@"; do pdftotext -q -enc UTF-8 "$f" - || true; done' peer "${files[@]}"
  agrees=yes
  cmp -s "$work/$name-ours.words" "$work/$name-peer.words" || agrees=NO
  read -r ours_s ours_kb < "$work/$name-ours.figures"
  read -r peer_s peer_kb < "$work/$name-peer.figures"
  ratio=$(awk -v o="$ours_s" -v p="$peer_s" 'BEGIN { if (p > 0) printf "%.2f", o / p; else print "-" }')
  printf '%-10s %-12s %6s %8s %9s %9.1f %10s\n' "$name" ours "${#files[@]}" "$agrees" "$ours_s" \
    "$(awk -v k="$ours_kb" 'BEGIN { print k / 1024 }')" "$ratio"
  printf '%-10s %-12s %6s %8s %9s %9.1f %10s\n' "$name" pdftotext "${#files[@]}" "$agrees" "$peer_s" \
    "$(awk -v k="$peer_kb" 'BEGIN { print k / 1024 }')" 1.00
done
