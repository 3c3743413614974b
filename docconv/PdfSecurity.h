#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// The standard security handler of PDF, revisions 2 to 4: RC4 with keys of
// 40 to 128 bits in steps of 8, and AES-128 (CBC) when a crypt filter names
// AES. The ciphers and the digest are nettle's.

// Reads the `/Encrypt` dictionary once its object is known and derives the
// file key from the caller's password (empty when none is given). Returns
// the result of the password check, 0 when there is nothing to set up. A
// document this handler cannot open (another revision or key length, a
// wrong password) is marked locked and gives no text.
int SetupPdfEncryption(PdfDocument& doc);

// 1 when the file key opens the document (its `/U` entry checks), else 0.
int CheckUserPassword(const PdfDocument& doc, int revision);

// The 32 password bytes: the password in code page 1250, cut to 32 bytes
// and filled up with the standard padding.
void PadPdfPassword(const char16_t* password, std::uint8_t out[32]);

// The digest input of the file key: the padded password, `/O`, `/P` as four
// little-endian bytes and the first file ID, then four 0xFF bytes when
// `withoutMetadata` (revision 4 and more, metadata not encrypted). Returns
// its length (84 or 88).
std::uint32_t BuildFileKeyInput(const PdfDocument& doc, const std::uint8_t password[32], std::uint32_t permissions,
                                bool withoutMetadata, std::uint8_t out[88]);

// The digest input of the key of one object: the file key, the three low
// bytes of the object number, the generation and a zero byte, then "sAlT"
// with AES. Returns its length.
std::uint32_t BuildObjectKeyInput(const PdfDocument& doc, std::uint32_t key, std::uint8_t out[25]);

// Decrypts the stream bytes `input` of the object named by `key` (number in
// the low 24 bits, generation in the high 8) into `output` (room for
// input.Size() bytes). AES data loses its leading initialisation block and
// its padding. Returns the bytes written.
std::uint64_t DecryptPdfObject(const PdfDocument& doc, std::uint32_t key, const InputSpan& input,
                               std::uint8_t* output);
