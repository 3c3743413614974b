#pragma once

// The password of an account in the shared account files: a 128-byte block
// holding the password (then an end marker and filler when it is shorter than
// 122 bytes), enciphered with Twofish-128 in ECB mode and written as 256
// upper-case hexadecimal characters. The caller chooses the password's byte
// encoding. Deciphered text is never logged.

#include <string>

#include <wx/string.h>

#include "accounts/AccountCipherSettings.h"

constexpr size_t kMaxAccountPasswordBytes = 128;
constexpr size_t kAccountPasswordTextSize = 257;  // 256 hexadecimal characters and a zero byte

// Enciphers the zero-terminated `password` into `out` (kAccountPasswordTextSize
// bytes). 0 on success; -1 for a password over 128 bytes (nothing written);
// 1 when the cipher fails.
int EncryptAccountPassword(const char* password, char* out);
// Deciphers the hexadecimal `text` into `out` (kAccountPasswordTextSize bytes),
// cut at the end marker. 0 on success, 1 when the cipher fails. A text that is
// no encipherment still gives whatever bytes come out.
int DecryptAccountPassword(char* out, const char* text);
// Replaces the first `length` bytes of `buffer` (up to its zero byte when
// `length` <= 0) by their upper-case hexadecimal text and a zero byte; the
// buffer holds 2 x length + 1 bytes.
void EncodeHexInPlace(char* buffer, int length);

// The same with explicit settings, for the functions above and for tests.
int EncryptAccountPassword(const AccountCipherSettings& settings, const char* password, char* out);
int DecryptAccountPassword(const AccountCipherSettings& settings, char* out, const char* text);

// The stored text of a password given as bytes; false (and `text` left as it
// was) for a password the block cannot hold. A file of many accounts gives
// the settings it loaded once; each call loads them otherwise.
bool EncipherStoredPassword(const std::string& bytes, wxString& text,
                            const AccountCipherSettings& settings = LoadAccountCipherSettings());
// The password bytes of a stored text.
std::string DecipherStoredPassword(const wxString& text,
                                   const AccountCipherSettings& settings = LoadAccountCipherSettings());

// Whether a key's value is enciphered in the shared account files: "Password"
// and "Proxy Password".
bool IsEncipheredAccountKey(const wxString& key);
// Whether `text` has the stored form of an enciphered value (256 hexadecimal
// characters). A "Proxy Password" of another form was written in clear by
// an earlier version and is read as it stands.
bool IsEncipheredText(const wxString& text);
