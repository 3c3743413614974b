#!/usr/bin/env bash
# The program's start with large account, menu and toolbar files, or beside
# the temporary folder of a killed run, in a fresh home: the seconds from the
# start to "Application initialization complete." in the log, the program's
# peak resident set a second after that and the seconds from a termination
# request sent then to its end; for a killed run's folder also the files of
# it left at that end and the seconds from the next start to the folder
# gone. For each case and each build folder given (say a build of main and
# one of a branch), medians of the runs.
#   startup-files-bench.sh <build folder>... [--runs R] [--case NAME]...
set -euo pipefail
builds=()
runs=3
chosen=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --case) chosen+=("$2"); shift 2 ;;
    --*) echo "unknown option: $1" >&2; exit 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
((${#builds[@]} > 0)) || { echo "usage: startup-files-bench.sh <build folder>... [--runs R] [--case NAME]..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

accounts=".config/Qorsoft/Common/FTP Accounts/QorFTPAccountsU.txt"
menus=".config/Qorsoft/Olvex/Ov.mb0"
toolbars=".config/Qorsoft/Olvex/Ov.tb0"
registry=".config/Qorsoft/registry.ini"

# make <case> <home> <build>: puts the case's files in the home; the
# folder of a killed run is one that <build> made, named in $home/ended.
make_case() {
  local name=$1 home=$2 build=$3
  if [[ $name == "an ended run's folder of "* ]]; then
    local files=${name#"an ended run's folder of "}
    start "$build" "$home" kill
    local folder
    folder=$(echo "$home/t/olvex-$(id -u)/"*"}$(cat "$home/pid")$(id -un)")
    python3 -c 'import os, sys
os.makedirs(sys.argv[1] + "/Olvex_1", exist_ok=True)
for i in range(int(sys.argv[2].replace(",", ""))):
    with open(f"{sys.argv[1]}/Olvex_1/{i}", "w") as out:
        out.write("x")' "$folder" "${files%% *}"
    sync
    echo "$folder" > "$home/ended"
    return
  fi
  mkdir -p "$home/.config/Qorsoft/Common/FTP Accounts" "$home/.config/Qorsoft/Olvex"
  python3 - "$name" "$home" "$accounts" "$menus" "$toolbars" "$registry" <<'EOF'
import sys
name, home, accounts, menus, toolbars, registry = sys.argv[1:]
def repeated(path, head, unit, size, tail, encoding):
    count = (size - len(head) - len(tail)) // len(unit)
    with open(f"{home}/{path}", "wb") as out:
        out.write(b"\xff\xfe" if encoding == "utf-16-le" else b"")
        out.write((head + unit * count + tail).encode(encoding))
def account_file(count):
    # An account as the list names it, with a host, a port and a user.
    listed = "".join(f"{i}={{{i:08X}}}\r\n" for i in range(count))
    sections = "".join(f"[{{{i:08X}}}]\r\nHost=h{i}\r\nPort=21\r\nUser=u\r\n" for i in range(count))
    with open(f"{home}/{accounts}", "wb") as out:
        out.write(b"\xff\xfe" + ("[FTP Account List]\r\n" + listed + sections).encode("utf-16-le"))
if name == "100 MB of accounts":
    repeated(accounts, "[FTP Account List]\r\n", "0={A}\r\n", 100 << 20, "", "utf-16-le")
elif name == "30,000 accounts (3.8 MB)":
    account_file(30000)
elif name.startswith("300,000 accounts"):
    account_file(300000)
    if "raised" in name:
        with open(f"{home}/{registry}", "w") as out:
            out.write("[Software\\Qorsoft\\Common\\FTP Accounts]\nAccount File Limit=64\n")
elif name == "100 MB of XML menus":
    repeated(menus, '<?xml version="1.0"?>\n<MENUBARS>\n',
             '  <Menu Name="M" User="false">\n    <Item Name="I" Style="I">ID_APP_EXIT</Item>\n  </Menu>\n',
             100 << 20, "</MENUBARS>\n", "ascii")
elif name == "100 MB of text toolbars":
    repeated(toolbars, "Main {\r\n", "B ID_APP_EXIT\r\n", 100 << 20, "}\r\n", "ascii")
elif name == "30,000 menus in 1 MB":
    repeated(menus, "", 'P "M" x\r\nM "I", ID_APP_EXIT\r\n}\r\n', 900000, "", "ascii")
EOF
}

cases=("empty home" "100 MB of accounts" "30,000 accounts (3.8 MB)" "300,000 accounts" "300,000 accounts, limit raised to 64 MB"
       "100 MB of XML menus" "100 MB of text toolbars" "30,000 menus in 1 MB"
       "an ended run's folder of 10 files" "an ended run's folder of 100,000 files")
((${#chosen[@]} == 0)) || cases=("${chosen[@]}")

# since <time>: the seconds from then to now, to the hundredth.
since() { awk -v now="$EPOCHREALTIME" -v then="$1" 'BEGIN { printf "%.2f", now - then }'; }

# start <build> <home> [kill | <folder>]: "seconds peakMB ended gone" of one
# start, the peak the program's own high-water mark once its window is up,
# ended the seconds from the termination request to the program's end; "-
# peakMB" when the window was not up within two minutes. "kill" kills the
# program as its window is up, and prints nothing; with a folder the request
# waits for it to be gone, and gone is the seconds from the start to then.
start() {
  local build=$1 home=$2 then=${3:-} log="$2/.config/Qorsoft/Olvex/Logs/application.log"
  mkdir -p "$home/t"
  rm -f "$log" "$home/pid"
  local begin=$EPOCHREALTIME seconds=- runner program="" peak=0 stop ended=- gone=-
  HOME=$home XDG_CONFIG_HOME=$home/.config TMPDIR=$home/t ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s '-screen 0 1280x1024x24' bash -c 'echo $$ > "$1"; exec "$2"' - "$home/pid" "$build/Olvex" \
    >/dev/null 2>&1 &
  runner=$!
  for ((tick = 0; tick < 2400; tick++)); do
    [[ -n $program ]] || program=$(cat "$home/pid" 2>/dev/null || true)
    if grep -qs 'Application initialization complete.' "$log"; then
      seconds=$(echo "$EPOCHREALTIME - $begin" | bc)
      break
    fi
    sleep 0.05
  done
  if [[ $then == kill ]]; then
    kill -KILL "$program" 2>/dev/null || true
    wait "$runner" || true
    return
  fi
  if [[ -n $then ]]; then
    for ((tick = 0; tick < 12000; tick++)); do
      if [[ ! -e $then ]]; then
        gone=$(since "$begin")
        break
      fi
      sleep 0.05
    done
  fi
  sleep 1
  if [[ -n $program ]]; then
    peak=$(awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$program/status" 2>/dev/null || echo 0)
    stop=$EPOCHREALTIME
    kill -TERM "$program" 2>/dev/null || true
    for ((tick = 0; tick < 6000; tick++)); do
      if ! kill -0 "$program" 2>/dev/null; then
        ended=$(since "$stop")
        break
      fi
      sleep 0.02
    done
    kill -KILL "$program" 2>/dev/null || true
  fi
  wait "$runner" || true
  echo "$seconds ${peak:-0} $ended $gone"
}

# median <file> <column>: the median of the runs' figures in that column.
median() { cut -d' ' -f"$2" "$1" | sort -g | sed -n "$(((runs + 1) / 2))p"; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for c in "${cases[@]}"; do
  for i in "${!builds[@]}"; do
    for ((round = 1; round <= runs; round++)); do
      home="$work/home"
      rm -rf "$home"
      mkdir -p "$home"
      make_case "$c" "$home" "${builds[$i]}"
      figures=$(start "${builds[$i]}" "$home")
      ended=$(cat "$home/ended" 2>/dev/null || true)
      left=- gone=-
      if [[ -n $ended && -d $ended ]]; then
        left=$(find "$ended" -type f ! -name Olvex.run | wc -l)
        gone=$(start "${builds[$i]}" "$home" "$ended" | cut -d' ' -f4)
      fi
      echo "${figures% *} $left $gone" >> "$work/$i-$c"
    done
    line=$(printf '%-42s %-28s %8s s %6s MB, ends in %6s s' "$c" "${builds[$i]}" "$(median "$work/$i-$c" 1)" \
      "$(median "$work/$i-$c" 2)" "$(median "$work/$i-$c" 3)")
    [[ $c != "an ended run's folder of "* ]] ||
      line+=", left $(median "$work/$i-$c" 4) files, gone $(median "$work/$i-$c" 5) s after the next start"
    echo "$line"
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
