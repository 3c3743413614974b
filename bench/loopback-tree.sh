# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by the remote benchmarks, with $here set to the bench folder:
# starts the loopback servers in a folder of their own (stopped on exit, and
# that folder and $out removed), reads their settings, and makes the tree of
# 2,000 files of 1 KB in 20 folders under the FTP home, at $root/$name as
# the accounts see it. With $tree_text set, every tenth file begins with a
# line holding it. sftp reads the password from the askpass it exports.
servers=$(mktemp -d)
out=$(mktemp -d)
trap '"$here/../tests/net/loopback-servers.sh" stop "$servers"; rm -rf "$servers" "$out"' EXIT
"$here/../tests/net/loopback-servers.sh" start "$servers" > /dev/null
# shellcheck disable=SC1091
. "$servers/servers.env"
name=tree-$$
root=$FTP_HOME
[ "$(id -u)" = 0 ] && root=""   # proftpd locks root's sessions into the home folder
python3 - "$FTP_HOME/$name" "${tree_text:-}" <<'PY'
import os, sys
for folder in range(20):
    path = os.path.join(sys.argv[1], "folder-%d" % folder)
    os.makedirs(path)
    for file in range(100):
        with open(os.path.join(path, "file-%d.txt" % file), "w") as f:
            text = "%s in file %d\n" % (sys.argv[2], file) if sys.argv[2] and file % 10 == 0 else ""
            f.write(text + "x" * (1024 - len(text)))
PY
askpass=$out/askpass
printf '#!/bin/sh\necho %s\n' "$FTP_PASSWORD" > "$askpass"
chmod 700 "$askpass"
export SSH_ASKPASS=$askpass SSH_ASKPASS_REQUIRE=force
