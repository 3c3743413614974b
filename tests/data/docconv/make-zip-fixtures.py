#!/usr/bin/env python3
"""Makes the hand-built ZIP archives of the converter's tests: sound
packages with unusual archive features and hostile archives. Run by
make-fixtures.sh; the made files are committed."""
import struct
import zipfile

MIMETYPE = b"application/vnd.oasis.opendocument.text"


def content(text):
    return ('<?xml version="1.0" encoding="UTF-8"?><office:document-content><office:body><office:text>'
            '<text:p>%s</text:p></office:text></office:body></office:document-content>' % text).encode()


def package(path, entries, comment=b""):
    """entries: (name, bytes, method) in order; returns the archive bytes."""
    with zipfile.ZipFile(path, "w") as archive:
        for name, data, method in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            archive.writestr(info, data)
        archive.comment = comment
    with open(path, "rb") as made:
        return made.read()


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def end_record(data):
    at = data.rindex(b"PK\x05\x06")
    return at, struct.unpack_from("<4s4H2LH", data, at)


def central_headers(data):
    """Offsets of the central-directory headers."""
    at, fields = end_record(data)
    offset, headers = fields[6], []
    for _ in range(fields[3]):
        headers.append(offset)
        name, extra, note = struct.unpack_from("<3H", data, offset + 28)
        offset += 46 + name + extra + note
    return headers


D, S = zipfile.ZIP_DEFLATED, zipfile.ZIP_STORED

package("zip-comment.odt", [("mimetype", MIMETYPE, S), ("content.xml", content("Comment survives"), D)],
        comment=b"an archive comment PK written by hand")
package("zip-stored-mimetype.odt", [("mimetype", MIMETYPE, S), ("content.xml", content("Same words"), D)])
package("zip-deflated-mimetype.odt", [("mimetype", MIMETYPE, D), ("content.xml", content("Same words"), D)])
package("zip-case.odt", [("MimeType", MIMETYPE, S), ("Content.xml", content("Wrong case"), D)])
package("zip-no-part.zip", [("readme.txt", b"nothing for a reader", D)])
package("zip-other-method.odt", [("mimetype", MIMETYPE, S), ("content.xml", content("Bzip2"), zipfile.ZIP_BZIP2)])

# The later of two entries with one name wins.
two = package("zip-duplicate.odt", [("mimetype", MIMETYPE, S), ("content.xml", content("Earlier"), D),
                                    ("mimetype", MIMETYPE, S), ("content.xml", content("Later"), D)])

# Two end records: the first lists the first two entries, the second (inside
# the first one's comment) the last two; the later record wins.
at, fields = end_record(two)
headers = central_headers(two)
first = struct.pack("<4s4H2LH", b"PK\x05\x06", 0, 0, 2, 2, headers[2] - headers[0], headers[0], 22)
second = struct.pack("<4s4H2LH", b"PK\x05\x06", 0, 0, 2, 2, at - headers[2], headers[2], 0)
write("zip-two-ends.odt", two[:at] + first + second)

# A bomb that says what it is: its content declares 1 GB, beyond what a
# package's parts may take, so that none of its 16 MB of spaces is inflated.
bomb = bytearray(package("zip-bomb.odt", [("mimetype", MIMETYPE, S),
                                          ("content.xml", content("Bomb" + " " * (16 << 20)), D)]))
struct.pack_into("<L", bomb, central_headers(bomb)[1] + 24, 1 << 30)
write("zip-bomb.odt", bomb)
# A bomb that lies: the central directory declares 100 bytes.
lying = bytearray(package("zip-lying-bomb.odt", [("mimetype", MIMETYPE, S),
                                                 ("content.xml", content("Lie" + " " * (1 << 20)), D)]))
struct.pack_into("<L", lying, central_headers(lying)[1] + 24, 100)
write("zip-lying-bomb.odt", lying)

# Cut archives: one without its end record, one whose central directory
# lies past the end and claims every entry it can.
with open("outline.odt", "rb") as made:
    whole = made.read()
write("zip-cut.odt", whole[: len(whole) // 2])
far = bytearray(whole)
at, fields = end_record(far)
struct.pack_into("<HHLL", far, at + 8, 0xFFFF, 0xFFFF, 0xFFFFFFFF, len(far) - 30)
write("zip-far-directory.odt", far)
