#!/bin/sh
# Writes listing-lines-generated.tsv: real "ls -l" and "ls -lp" lines of GNU
# coreutils over a small tree made here, and MLSD lines written from the fact
# grammar of RFC 3659, each with the entry it must give. Run it from this
# folder; commit its output.
set -eu
out=listing-lines-generated.tsv
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
export LC_ALL=C TZ=UTC

recent=$(date -d '2 days ago' '+%Y-%m-%d 09:41')
mkdir "$tree/sub"
printf '%01234d' 0 >"$tree/recent.txt"
printf 'old' >"$tree/old.txt"
printf 'x' >"$tree/name with blanks.txt"
printf 'caf' >"$tree/caf$(printf '\303\251').txt"
ln -s recent.txt "$tree/link"
mkfifo "$tree/fifo"
touch -d "$recent" "$tree/recent.txt" "$tree/name with blanks.txt" "$tree/fifo" "$tree/sub"
touch -d '2009-11-30 08:00' "$tree/old.txt" "$tree/caf$(printf '\303\251').txt"
touch -h -d "$recent" "$tree/link"
chmod 644 "$tree"/*.txt
chmod 600 "$tree/fifo"
chmod 750 "$tree/sub"

# Expected columns of one entry: name, size, date, time, permissions, flags.
expect() { # path, listed name, the ls time column, the hour of a date without time
    path=$1
    name=$2
    seconds=$(stat -c %Y "$path")
    case $3 in
    *:*) time=$(date -d "@$seconds" '+%H:%M:00') ;;
    *) time=$4:00:00 ;;
    esac
    if [ -L "$path" ]; then
        perms=777 flags=l
    else
        perms=$(stat -c %a "$path") flags=-
        [ -d "$path" ] && flags=d
    fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$(stat -c %s "$path")" "$(date -d "@$seconds" +%Y-%m-%d)" \
        "$time" "$perms" "$flags"
}

{
    echo "# Made by make-listing-lines.sh on $(date +%Y-%m-%d): do not edit."
    echo "@now $(date +%Y-%m-%d)"
    # The fixed-column reader (type 13) takes no hour from a date with a year
    # and no "/" from -p.
    for run in "-l 0,12,14 12" "-l 13 00" "-lp 0,12,14 12"; do
        set -- $run
        option=$1 types=$2 hour=$3
        (cd "$tree" && ls "$option") | while IFS= read -r line; do
            case $line in
            total*) printf '%s\t%s\t-\n' "$types" "$line"; continue ;;
            esac
            # The name: everything after the ninth field, without a link target
            # or the "/" that -p appends.
            name=$(printf '%s\n' "$line" | sed -E 's/^([^ ]+ +){8}//; s/ -> .*//; s#/$##')
            column=$(printf '%s\n' "$line" | awk '{print $8}')
            printf '%s\t%s\t%s\n' "$types" "$line" "$(expect "$tree/$name" "$name" "$column" "$hour")"
        done
    done
    cat <<'MLSD'
15	type=cdir;perm=el;unique=801U1;modify=20240301101500; /home/user	-
15	type=pdir;perm=el;unique=802U1;modify=20240301101500; /home	-
15	type=CDIR;modify=20240301101500; .	-
15	type=file;size=1024;modify=20240301101530.123;perm=adfrw;UNIX.mode=0640; notes 2024.txt	notes 2024.txt	1024	2024-03-01	10:15:30	640	-
15	Type=Dir;Modify=19991231235959;Perm=flcdmpe; archive	archive	0	1999-12-31	23:59:59	0	d
15	size=7;type=OS.unix=symlink;modify=20240301; short date	short date	7	0000-00-00	00:00:00	0	l
15	type=file;size=3; ;semicolon name	;semicolon name	3	0000-00-00	00:00:00	0	-
MLSD
} >"$out"
