#!/usr/bin/env bash
# The folder-index build over the loopback servers: starts them in a new
# folder, runs folder_index_bench (files per second as items_per_second) and
# stops them again.
#   folder-index-bench.sh <build folder>
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
servers=$(mktemp -d)
trap '"$here/../tests/net/loopback-servers.sh" stop "$servers"; rm -rf "$servers"' EXIT
"$here/../tests/net/loopback-servers.sh" start "$servers"
OLVEX_NET_SERVERS=$servers "$build/bench/folder_index_bench" 2> /dev/null
