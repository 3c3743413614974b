#!/usr/bin/env bash
# Remote find in files beside its peers on the same loopback tree: 2,000
# files of 1 KB in 20 folders, every tenth holding the text. Ours is
# remote_find_driver (the program's road: the search-path downloader's
# folder-index build, then find in files over the copies), over FTP and
# over SFTP; the peers fetch the tree with `lftp mirror` (FTP) or
# `sftp get -r` (SFTP) and search it with `grep -rn`. Each run counts its
# process start and login, not the removal of what it fetched (ours reports
# its own seconds so); the runs go in turns (ours, peer, ours, peer, ...) so
# that the machine's load falls on both alike, and the median of each is
# printed with the load average. Needs lftp, OpenSSH's sftp and bc.
# Our account allows $CONNECTIONS connections (4 unless set).
#   remote-find-bench.sh <build folder> [rounds]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
driver=$build/bench/remote_find_driver
tree_text=needle
# shellcheck source=bench/loopback-tree.sh
. "$here/loopback-tree.sh"

# Each run writes its line count to $out/count and its seconds to $out/seconds.
ours() {
    "$driver" "$servers" "$1" "$root/$name" needle "${CONNECTIONS:-4}" > "$out/result"
    sed -n 's/^lines=\([0-9]*\).*/\1/p' "$out/result" > "$out/count"
    sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' "$out/result" > "$out/seconds"
}
# Runs "$@" and writes its wall seconds to $out/seconds.
wall() {
    local start end
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    echo "$end - $start" | bc > "$out/seconds"
}
lftp_grep() {
    lftp -u "$FTP_USER,$FTP_PASSWORD" -p "$PORT_FTP" \
        -e "set ftp:ssl-allow no; mirror $root/$name $out/lftp; quit" 127.0.0.1 > /dev/null 2>&1
    grep -rn needle "$out/lftp" | wc -l > "$out/count"
}
sftp_grep() {
    # sftp reads its commands from standard input and fetches into the folder it runs in.
    (cd "$out/sftp" && echo "get -r $root/$name" | sftp -P "$PORT_SFTP" -o StrictHostKeyChecking=no \
        -o UserKnownHostsFile=/dev/null "$FTP_USER@127.0.0.1" > /dev/null 2>&1)
    grep -rn needle "$out/sftp" | wc -l > "$out/count"
}

# Runs "$@" after removing what the run before fetched and appends its
# seconds to the file $1.
timed() {
    local file=$1
    shift
    rm -rf "$out/lftp" "$out/sftp" && mkdir "$out/sftp"
    "$@"
    cat "$out/seconds" >> "$file"
    echo "  $(basename "$file" | sed 's/^times-//'): $(cat "$out/seconds") s, $(cat "$out/count") lines"
}
median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "load before: $(uptime)"
for round in $(seq "$rounds"); do
    echo "round $round"
    timed "$out/times-ours-ftp" ours FTP
    timed "$out/times-lftp" wall lftp_grep
    timed "$out/times-ours-sftp" ours SFTP
    timed "$out/times-sftp-get" wall sftp_grep
done
echo "load after: $(uptime)"
ftp=$(median "$out/times-ours-ftp")
lftp=$(median "$out/times-lftp")
sftp=$(median "$out/times-ours-sftp")
get=$(median "$out/times-sftp-get")
echo "median of $rounds: ours FTP $ftp s, lftp mirror + grep $lftp s ($(echo "scale=2; $ftp / $lftp" | bc)x)"
echo "median of $rounds: ours SFTP $sftp s, sftp get -r + grep $get s ($(echo "scale=2; $sftp / $get" | bc)x)"
