#!/bin/sh
# Makes the converter's document fixtures from the hand-written flat
# OpenDocument files beside this script. Run once by hand on a machine with
# LibreOffice (Debian libreoffice-core, -writer, -calc, -impress); the made
# files are committed, so the tests never need LibreOffice.
set -eu
cd "$(dirname "$0")"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
convert() {
    soffice -env:UserInstallation="file://$profile" --headless --convert-to "$1" --outdir . "$2" >/dev/null
}
convert rtf letter.fodt
convert ppt slides.fodp
convert doc report.fodt
convert doc greek.fodt
convert doc plain.fodt
convert odt outline.fodt
convert ods ledger.fods
convert odp slides.fodp
convert docx memo.fodt
convert pptx slides.fodp
convert xls cargo.fods
convert xlsx cargo.fods
# Archives built around the parts above that a ZIP reader must survive.
python3 make-zip-fixtures.py
