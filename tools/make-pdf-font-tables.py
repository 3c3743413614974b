#!/usr/bin/env python3
"""Writes docconv/PdfFontTables.cpp: the glyph names of the Adobe Glyph List
(from Debian python3-fonttools) with their UTF-16 values, and the widths of
the standard PDF fonts for codes 32 up (from the metric-compatible AFM files
of Debian fonts-urw-base35). Run by hand when either source changes; the
written file is committed."""

import os

from fontTools.agl import AGL2UV

AFM_FOLDER = "/usr/share/fonts/type1/urw-base35"
# Standard font, AFM file, last code, map (0 none, 1 Times, 2 Symbol).
STANDARD_FONTS = [
    ("Helvetica", "NimbusSans-Regular", 181, 0),
    ("Helvetica-Bold", "NimbusSans-Bold", 181, 0),
    ("Helvetica-Oblique", "NimbusSans-Italic", 181, 0),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic", 181, 0),
    ("Times-Roman", "NimbusRoman-Regular", 181, 1),
    ("Times-Bold", "NimbusRoman-Bold", 181, 1),
    ("Times-Italic", "NimbusRoman-Italic", 181, 1),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic", 181, 1),
    ("Symbol", "StandardSymbolsPS", 220, 2),
    ("ZapfDingbats", "D050000L", 220, 0),
]


def afm_widths(name, last):
    widths = [0] * (last - 31)
    with open(os.path.join(AFM_FOLDER, name + ".afm"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(part.strip().split(" ", 1) for part in line.split(";") if part.strip())
            code = int(fields["C"])
            if 32 <= code <= last:
                widths[code - 32] = int(float(fields["WX"]))
    return widths


def main():
    out = ["// Written by tools/make-pdf-font-tables.py; do not edit.", "",
           '#include "docconv/PdfFontTables.h"', "", '#include "docconv/NameHash.h"', "",
           "const PdfGlyphName kPdfGlyphNames[] = {"]
    for name, value in sorted(AGL2UV.items()):
        if isinstance(value, int) and value <= 0xFFFF:
            out.append('    {HashName("%s"), 0x%04X},' % (name, value))
    out += ["};", "", "const std::size_t kPdfGlyphNameCount = sizeof kPdfGlyphNames / sizeof kPdfGlyphNames[0];", ""]
    for font, afm, last, _ in STANDARD_FONTS:
        widths = afm_widths(afm, last)
        symbol = font.replace("-", "")
        out.append("static const std::uint16_t k%sWidths[] = {" % symbol)
        for start in range(0, len(widths), 16):
            out.append("    " + ", ".join(str(w) for w in widths[start:start + 16]) + ",")
        out.append("};")
    out += ["", "const PdfStandardFont kPdfStandardFonts[] = {"]
    for font, _, last, table in STANDARD_FONTS:
        out.append('    {HashName("%s"), %d, k%sWidths, %d},' % (font, last, font.replace("-", ""), table))
    out += ["};", "", "const std::size_t kPdfStandardFontCount = sizeof kPdfStandardFonts / sizeof kPdfStandardFonts[0];",
            ""]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "docconv", "PdfFontTables.cpp"), "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
