#!/usr/bin/env bash
# The peers of the folder-index build on the same loopback tree: 2,000 files
# of 1 KB in 20 folders, fetched whole by `lftp mirror` (FTP), by one `curl`
# run over the URLs of the first 200 files on one connection (FTP; libcurl's
# own perform often waits a second before a data connection, so the whole
# tree would take a quarter of an hour) and by `sftp get -r`
# (SFTP, proftpd's mod_sftp, the server folder_index_bench uses). Prints the
# wall seconds of each. Needs lftp, curl and OpenSSH's sftp.
#   remote-peers-bench.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/loopback-tree.sh
. "$here/loopback-tree.sh"

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

echo "lftp mirror (FTP): $(seconds lftp -u "$FTP_USER,$FTP_PASSWORD" -p "$PORT_FTP" \
    -e "set ftp:ssl-allow no; mirror $root/$name $out/lftp; quit" 127.0.0.1) s"

config=$out/curl.config
for folder in 0 1; do
    mkdir -p "$out/curl/folder-$folder"
    for file in $(seq 0 99); do
        echo "url = \"ftp://127.0.0.1:$PORT_FTP$root/$name/folder-$folder/file-$file.txt\""
        echo "output = \"$out/curl/folder-$folder/file-$file.txt\""
    done
done > "$config"
echo "curl, one run over 200 files (FTP): $(seconds curl -s -u "$FTP_USER:$FTP_PASSWORD" -K "$config") s"

mkdir -p "$out/sftp"
# sftp reads its commands from standard input and fetches into the folder it runs in.
sftp_get() {
    echo "get -r $root/$name" | sftp -P "$PORT_SFTP" -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null \
        "$FTP_USER@127.0.0.1"
}
cd "$out/sftp"
echo "sftp get -r (SFTP): $(seconds sftp_get) s"
cd "$here"
for peer in lftp curl sftp; do
    echo "$peer fetched $(find "$out/$peer" -type f -name 'file-*' | wc -l) files"
done
