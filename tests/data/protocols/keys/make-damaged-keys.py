#!/usr/bin/env python3
"""Writes version 1 and damaged PuTTY key files from the unencrypted version 2
fixtures of make-puttygen-keys.sh, recomputing the MAC where the file must
stay valid. Run it from this folder; commit what it writes."""
import base64
import hashlib
import hmac
import struct

MAC_KEY = hashlib.sha1(b"putty-private-key-file-mac-key").digest()


def read_ppk(path):
    lines = open(path, "rb").read().decode().split("\n")
    key = {"type": lines[0].split(": ")[1], "encryption": lines[1].split(": ")[1],
           "comment": lines[2].split(": ", 1)[1]}
    n = int(lines[3].split(": ")[1])
    key["public"] = base64.b64decode("".join(lines[4:4 + n]))
    m = int(lines[4 + n].split(": ")[1])
    key["private"] = base64.b64decode("".join(lines[5 + n:5 + n + m]))
    return key


def ssh_string(data):
    if isinstance(data, str):
        data = data.encode()
    return struct.pack(">I", len(data)) + data


def read_fields(blob):
    fields, at = [], 0
    while at + 4 <= len(blob):
        (length,) = struct.unpack(">I", blob[at:at + 4])
        fields.append(blob[at + 4:at + 4 + length])
        at += 4 + length
    return fields


def mac_v2(key):
    data = b"".join(ssh_string(key[f]) for f in ("type", "encryption", "comment", "public", "private"))
    return hmac.new(MAC_KEY, data, hashlib.sha1).hexdigest()


def lines64(blob, width=64):
    text = base64.b64encode(blob).decode()
    return [text[i:i + width] for i in range(0, len(text), width)]


def write_ppk(path, key, version=2, mac_name="Private-MAC", mac=None, eol="\n", width=64, public_lines=None):
    pub, priv = lines64(key["public"], width), lines64(key["private"], width)
    out = [f"PuTTY-User-Key-File-{version}: {key['type']}", f"Encryption: {key['encryption']}",
           f"Comment: {key['comment']}", f"Public-Lines: {len(pub) if public_lines is None else public_lines}"]
    out += pub + [f"Private-Lines: {len(priv)}"] + priv
    out.append(f"{mac_name}: {mac if mac is not None else mac_v2(key)}")
    open(path, "wb").write((eol.join(out) + eol).encode())


def mpint(value):
    data = value.to_bytes((value.bit_length() + 8) // 8, "big")
    return ssh_string(data)


rsa = read_ppk("rsa-plain.ppk")
dsa = read_ppk("dsa-plain.ppk")

# Version 1: the MAC or hash covers the private blob alone.
write_ppk("rsa-v1-hash.ppk", rsa, 1, "Private-Hash", hashlib.sha1(rsa["private"]).hexdigest())
write_ppk("rsa-v1-mac.ppk", rsa, 1, "Private-MAC", hmac.new(MAC_KEY, rsa["private"], hashlib.sha1).hexdigest())
write_ppk("rsa-v2-hash.ppk", rsa, 2, "Private-Hash", hashlib.sha1(rsa["private"]).hexdigest())
write_ppk("rsa-uppercase-mac.ppk", rsa, mac=mac_v2(rsa).upper())
write_ppk("rsa-cr.ppk", rsa, eol="\r")
write_ppk("rsa-crlf.ppk", rsa, eol="\r\n")
write_ppk("rsa-line-68.ppk", rsa, width=68)
write_ppk("rsa-huge-count.ppk", rsa, public_lines=2000000000)
write_ppk("rsa-no-public.ppk", dict(rsa, public=b""))

# p and q swapped (iqmp left as it was): the reader swaps them back.
d, p, q, iqmp = (int.from_bytes(f, "big") for f in read_fields(rsa["private"])[:4])
write_ppk("rsa-p-less-q.ppk", dict(rsa, private=mpint(d) + mpint(min(p, q)) + mpint(max(p, q)) + mpint(iqmp)))

# The old DSA form: x followed by the SHA-1 of p, q and g.
_, dp, dq, dg, _ = read_fields(dsa["public"])
x = read_fields(dsa["private"])[0]
digest = hashlib.sha1(ssh_string(dp) + ssh_string(dq) + ssh_string(dg)).digest()
write_ppk("dsa-old-form.ppk", dict(dsa, private=ssh_string(x) + ssh_string(digest)))
bad = bytes([digest[0] ^ 1]) + digest[1:]
write_ppk("dsa-old-form-bad-hash.ppk", dict(dsa, private=ssh_string(x) + ssh_string(bad)))

open("short.ppk", "wb").write(b"PuTTY-User-Key-File-2: ssh\n")
