#!/usr/bin/env python3
"""Makes the PDF reader's fixtures in this folder.

Hand-built files come from the small writer below (Python's standard library
only); object streams, linearization and encryption are made from them with
qpdf (Debian qpdf), and real-world files with LibreOffice from the flat
documents beside this script and with cairo and ghostscript. Run once by hand; the made files are
committed, so the tests never make them."""

import base64
import os
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"


def content(text):
    return b"BT /F1 12 Tf 72 720 Td (" + text + b") Tj ET"


def stream(data, extra=b""):
    return b"<< /Length %d%s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def lzw(data):
    """LZW as PDF writes it; short inputs only, so codes stay 9 bits wide."""
    table = {bytes([i]): i for i in range(256)}
    next_code, bits, count, out = 258, 0, 0, bytearray()

    def emit(code):
        nonlocal bits, count
        bits, count = bits << 9 | code, count + 9
        while count >= 8:
            count -= 8
            out.append(bits >> count & 0xFF)

    emit(256)
    word = b""
    for byte in data:
        grown = word + bytes([byte])
        if grown in table:
            word = grown
            continue
        emit(table[word])
        table[grown], next_code = next_code, next_code + 1
        word = bytes([byte])
    if word:
        emit(table[word])
    emit(257)
    if count:
        out.append(bits << (8 - count) & 0xFF)
    assert next_code < 511
    return bytes(out)


def a85(data):
    return base64.a85encode(data) + b"~>"


def pages_objects(page_contents, first=1):
    """Catalog 1, page tree 2, font 3, then a page and its contents per
    entry of `page_contents` (a list of lists of stream objects)."""
    objects = {3: FONT}
    number = 4
    kids = []
    for streams in page_contents:
        page = number
        numbers = list(range(page + 1, page + 1 + len(streams)))
        for n, body in zip(numbers, streams):
            objects[n] = body
        refs = b" ".join(b"%d 0 R" % n for n in numbers)
        value = refs if len(numbers) == 1 else b"[" + refs + b"]"
        objects[page] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                         b"/Resources << /Font << /F1 3 0 R >> >> /Contents " + value + b" >>")
        kids.append(page)
        number = page + 1 + len(streams)
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R >>"
    objects[2] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % k for k in kids), len(kids))
    return objects


def body_bytes(objects, start):
    out, offsets = bytearray(), {}
    for number in sorted(objects):
        offsets[number] = start + len(out)
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    return bytes(out), offsets


def xref_table(offsets, size, shift=None):
    shift = shift or {}
    rows = [b"0000000000 65535 f \n"]
    for number in range(1, size):
        if number in offsets:
            rows.append(b"%010d 00000 n \n" % (offsets[number] + shift.get(number, 0)))
        else:
            rows.append(b"0000000000 65535 f \n")
    return b"xref\n0 %d\n" % size + b"".join(rows)


def write_table_pdf(objects, trailer=b"", shift=None, size=None):
    head = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    body, offsets = body_bytes(objects, len(head))
    size = size or max(objects) + 1
    xref_at = len(head) + len(body)
    tail = xref_table(offsets, size, shift)
    tail += b"trailer\n<< /Size %d /Root 1 0 R%s >>\nstartxref\n%d\n%%%%EOF\n" % (size, trailer, xref_at)
    return head + body + tail


def append_update(base, objects, trailer):
    """An incremental update: new objects, a table of their own, /Prev."""
    prev = int(base.rsplit(b"startxref", 1)[1].split()[0])
    body, offsets = body_bytes(objects, len(base))
    xref_at = len(base) + len(body)
    rows = b""
    for number in sorted(offsets):
        rows += b"%d 1\n%010d 00000 n \n" % (number, offsets[number])
    size = max(max(objects) + 1, int(base.split(b"/Size ")[1].split()[0]))
    tail = b"xref\n" + rows + b"trailer\n<< /Size %d /Prev %d%s >>\nstartxref\n%d\n%%%%EOF\n" % (
        size, prev, trailer, xref_at)
    return base + body + tail


def predict_up(rows, columns):
    out, previous = bytearray(), bytes(columns)
    for row in rows:
        out.append(2)
        out += bytes((b - a) & 0xFF for a, b in zip(previous, row))
        previous = row
    return bytes(out)


def write_xref_stream_pdf(objects, widths=(1, 2, 1)):
    head = b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n"
    body, offsets = body_bytes(objects, len(head))
    xref_number = max(objects) + 1
    xref_at = len(head) + len(body)
    offsets[xref_number] = xref_at
    size = xref_number + 1
    rows = []
    for number in range(size):
        entry = (1, offsets[number], 0) if number in offsets else (0, 0, 255)
        rows.append(b"".join(value.to_bytes(width, "big") for value, width in zip(entry, widths) if width))
    columns = sum(widths)
    data = zlib.compress(predict_up(rows, columns))
    extra = (b" /Type /XRef /Size %d /Index [0 %d] /W [%d %d %d] /Root 1 0 R /Filter /FlateDecode "
             b"/DecodeParms << /Columns %d /Predictor 12 >>" % ((size, size) + tuple(widths) + (columns,)))
    xref = b"%d 0 obj\n" % xref_number + stream(data, extra) + b"\nendobj\n"
    return head + body + xref + b"startxref\n%d\n%%%%EOF\n" % xref_at


def write_hybrid_pdf():
    """A table that lists pages 1 and 2 but not the second page's content
    (object 7), which only the stream named by /XRefStm lists."""
    objects = pages_objects([[stream(content(b"Listed"))], [stream(content(b"Streamed only"))]])
    head = b"%PDF-1.5\n"
    body, offsets = body_bytes(objects, len(head))
    stream_number = max(objects) + 1
    stream_at = len(head) + len(body)
    rows = [(1).to_bytes(1, "big") + offsets[7].to_bytes(2, "big") + b"\x00"]
    data = zlib.compress(rows[0])
    xref_stream = b"%d 0 obj\n" % stream_number + stream(
        data, b" /Type /XRef /Size %d /Index [7 1] /W [1 2 1] /Filter /FlateDecode" % (stream_number + 1)
    ) + b"\nendobj\n"
    listed = {n: o for n, o in offsets.items() if n != 7}
    xref_at = stream_at + len(xref_stream)
    tail = xref_table(listed, stream_number + 1)
    tail += b"trailer\n<< /Size %d /Root 1 0 R /XRefStm %d >>\nstartxref\n%d\n%%%%EOF\n" % (
        stream_number + 1, stream_at, xref_at)
    return head + body + xref_stream + tail


def save(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def qpdf(*args):
    subprocess.run(["qpdf", "--allow-weak-crypto", *args], check=True)


def write_fuzz_seeds(names):
    """Seeds of the fuzz targets: the structure target reads whole files,
    the filter target a byte of filter choices and then the stream."""
    fuzz = os.path.join(HERE, "..", "..", "fuzz")
    for name in names:
        with open(os.path.join(HERE, name), "rb") as f:
            data = f.read()
        with open(os.path.join(fuzz, "pdf_structure_fuzz", name), "wb") as f:
            f.write(data)
    text = content(b"Seed text for the filters")
    seeds = {
        "flate.bin": bytes([2]) + zlib.compress(text),
        "ascii85-flate.bin": bytes([3 | 2 << 2]) + a85(zlib.compress(text)),
        "ascii85-lzw-flate.bin": bytes([3 | 1 << 2 | 2 << 4]) + a85(lzw(zlib.compress(text))),
        "lzw.bin": bytes([1]) + lzw(text),
    }
    for name, data in seeds.items():
        with open(os.path.join(fuzz, "pdf_filters_fuzz", name), "wb") as f:
            f.write(data)
    # The text target: a character map, a blank line, then content.
    cmap = (b"begincmap /CMapName /Seed def 1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
            b"2 beginbfchar <0001> <0041> <0002> <00660069> endbfchar\n"
            b"1 beginbfrange <0010> <0020> <0061> endbfrange endcmap")
    texts = {
        "fonts.txt": b"BT /F1 12 Tf 72 700 Td (Hello) Tj 40 0 Td [(Wor) -90 (ld)] TJ T* /F2 10 Tf <41 96> Tj "
                     b"/F3 9 Tf <000100020011> Tj ET",
        "forms-and-levels.txt": b"q 1 0 0 1 10 10 cm BT 1 0 0 1 72 600 Tm /F1 12 Tf (Lines) ' (again) Tj ET Q "
                                b"q q Q Q Q BI /W 1 ID xx EI BT 0 -0.3 Td (end\\b) Tj ET",
    }
    for name, data in texts.items():
        with open(os.path.join(fuzz, "pdf_text_fuzz", name), "wb") as f:
            f.write(cmap + b"\n\n" + data)


def write_producer_pdfs():
    """Hebrew in a line of Latin, and two more lines, laid out by cairo
    (pango-view, Debian pango1.0-tools), once straight to PDF and once
    through PostScript and ghostscript's ps2pdf (Debian ghostscript): both
    draw right-to-left text glyph by glyph, cairo on a page turned upside
    down and back."""
    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "lines.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write("Harbour log: \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd end\n"
                    "second line here\nthird line\n")
        subprocess.run(["pango-view", "--no-display", "-q", "--output=" + os.path.join(HERE, "cairo.pdf"), text],
                       check=True)
        postscript = os.path.join(work, "lines.ps")
        subprocess.run(["pango-view", "--no-display", "-q", "--output=" + postscript, text], check=True)
        subprocess.run(["ps2pdf", postscript, os.path.join(HERE, "ghostscript.pdf")], check=True)


def main():
    two_pages = pages_objects([[stream(content(b"First page"))], [stream(content(b"Second page"))]])
    save("plain.pdf", write_table_pdf(two_pages))

    # The update redefines the first page's content and brings a new catalog
    # whose tree adds a page: the old catalog would show stale pages.
    base = write_table_pdf(pages_objects([[stream(content(b"Old text"))]]))
    update = {
        5: stream(content(b"Updated text")),
        7: b"<< /Type /Catalog /Pages 8 0 R >>",
        8: b"<< /Type /Pages /Kids [4 0 R 9 0 R] /Count 2 >>",
        9: b"<< /Type /Page /Parent 8 0 R /Resources << /Font << /F1 3 0 R >> >> /Contents 10 0 R >>",
        10: stream(content(b"Added page")),
    }
    save("incremental.pdf", append_update(base, update, b" /Root 7 0 R"))

    # Page 1's content is recorded two bytes early; page 2's points into
    # the middle of page 1's stream.
    offsets = pages_objects([[stream(content(b"Found again"))], [stream(content(b"Lost object"))]])
    save("offsets.pdf", write_table_pdf(offsets, shift={5: -2, 7: -40}))

    missing = pages_objects([[stream(content(b"Unreachable"))]])
    save("no-catalog.pdf", write_table_pdf(missing).replace(b"/Root 1 0 R", b"/Root 9 0 R"))

    three = [stream(content(b"One")), stream(b"BT (Two) Tj ET"), stream(b"BT (Three) Tj ET")]
    save("contents-array.pdf", write_table_pdf(pages_objects([three])))

    filtered = [
        [stream(a85(zlib.compress(content(b"Eighty-five then Flate"))),
                b" /Filter [/ASCII85Decode /FlateDecode]")],
        [stream(a85(lzw(zlib.compress(content(b"Three filters in a chain")))),
                b" /Filter [/ASCII85Decode /LZWDecode /FlateDecode]")],
        [stream(a85(content(b"Partial group ok")), b" /Filter /ASCII85Decode")],
        [stream(content(b"Hex is not decoded").hex().encode() + b">", b" /Filter /ASCIIHexDecode")],
        [stream(content(b"Run length passes"), b" /Filter /RunLengthDecode")],
    ]
    save("filters.pdf", write_table_pdf(pages_objects(filtered)))

    save("xref-stream.pdf", write_xref_stream_pdf(pages_objects([[stream(content(b"Predicted rows"))]])))
    save("xref-stream-w0.pdf",
         write_xref_stream_pdf(pages_objects([[stream(content(b"No entries"))]]), widths=(0, 2, 1)))
    save("hybrid.pdf", write_hybrid_pdf())

    # Two columns of three lines each; a page turned by /Rotate 90.
    column_lines = []
    for row, (left, right) in enumerate([(b"Harbour wall", b"Night signal"), (b"Rope store", b"Tide table"),
                                         (b"Lamp room", b"Gull nest")]):
        y = 700 - 14 * row
        column_lines.append(b"BT /F1 12 Tf 72 %d Td (%s) Tj ET BT /F1 12 Tf 320 %d Td (%s) Tj ET" % (y, left, y, right))
    save("columns.pdf", write_table_pdf(pages_objects([[stream(b" ".join(column_lines))]])))
    rotated = pages_objects([[stream(b"BT /F1 12 Tf 0 1 -1 0 100 72 Tm (Turned page text) Tj ET")]])
    rotated[4] = rotated[4].replace(b"/Type /Page ", b"/Type /Page /Rotate 90 ")
    save("rotated.pdf", write_table_pdf(rotated))

    plain = os.path.join(HERE, "plain.pdf")
    out = lambda name: os.path.join(HERE, name)
    qpdf("--object-streams=generate", plain, out("object-streams.pdf"))
    qpdf("--linearize", plain, out("linearized.pdf"))
    qpdf("--encrypt", "", "owner", "40", "--", plain, out("rc4-40.pdf"))
    qpdf("--encrypt", "", "owner", "128", "--use-aes=n", "--", plain, out("rc4-128.pdf"))
    qpdf("--encrypt", "", "owner", "128", "--use-aes=y", "--", plain, out("aes-128.pdf"))
    qpdf("--encrypt", "", "owner", "128", "--use-aes=y", "--cleartext-metadata", "--", plain,
         out("aes-128-metadata.pdf"))
    qpdf("--object-streams=generate", "--encrypt", "", "owner", "128", "--use-aes=y", "--", plain,
         out("aes-128-object-streams.pdf"))
    qpdf("--encrypt", "", "owner", "256", "--", plain, out("aes-256.pdf"))
    qpdf("--encrypt", "user", "owner", "128", "--use-aes=y", "--", plain, out("aes-128-user.pdf"))
    qpdf("--encrypt", "user", "owner", "40", "--", plain, out("rc4-40-user.pdf"))

    # The same file whose tree root does not count its pages (same length,
    # so every offset holds): its page list comes from the hint table.
    with open(out("linearized.pdf"), "rb") as f:
        linearized = f.read()
    assert linearized.count(b"/Count 2") == 1
    save("linearized-no-count.pdf", linearized.replace(b"/Count 2", b"/Cxunt 2"))

    write_fuzz_seeds(["plain.pdf", "object-streams.pdf", "linearized.pdf", "aes-128.pdf", "rc4-40-user.pdf",
                      "xref-stream.pdf", "filters.pdf", "incremental.pdf"])

    with tempfile.TemporaryDirectory() as profile:
        for document in ("report.fodt", "scripts.fodt"):
            subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
                            "pdf", "--outdir", HERE, os.path.join(HERE, document)], check=True,
                           stdout=subprocess.DEVNULL)
    write_producer_pdfs()
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".pdf") and name not in ("hybrid.pdf", "xref-stream-w0.pdf", "offsets.pdf",
                                                  "no-catalog.pdf", "linearized-no-count.pdf"):
            password = ["--password=user"] if name.endswith("-user.pdf") else []
            subprocess.run(["qpdf", "--check", *password, out(name)], check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
