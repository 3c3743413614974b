#!/bin/sh
# Lies beside the tests in the extractor's place. A document with a FIFO named
# "<document>.hold" beside it is held: its extraction waits until the test
# writes a line to that FIFO, and that line, in UTF-16, is then the document's
# text. Every other document goes to the real extractor beside this script.
# Arguments: /d <document> /o <output> /m <token>
if [ -p "$2.hold" ]; then
    IFS= read -r text < "$2.hold"
    printf '%s\r\n' "$text" | iconv -f UTF-8 -t UTF-16LE > "$4" || exit 6
    exit 0
fi
exec "${0%/*}/Pelmund.real" "$@"
