#pragma once

#include <libssh2.h>

namespace qor {

// The public-key login from key files as every executable that links this
// library sees it: a PuTTY key file is loaded and converted in memory and
// handed to libssh2's login from memory; any other file goes to libssh2's
// own function. libcurl's SFTP login calls it by the library's name.
int PublicKeyLoginFromFile(LIBSSH2_SESSION* session, const char* username, unsigned int usernameLength,
                           const char* publicKey, const char* privateKey, const char* passphrase);

}  // namespace qor
