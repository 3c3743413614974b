#include "protocols/SshKeyHook.h"

#include <dlfcn.h>

#include "protocols/PemPrivateKey.h"
#include "protocols/PuttyKey.h"

namespace qor {

namespace {

using LoginFromFile = int (*)(LIBSSH2_SESSION*, const char*, unsigned int, const char*, const char*, const char*);

// libssh2's own login from key files, found past this executable's definition.
LoginFromFile LibraryLoginFromFile()
{
    static const LoginFromFile function =
        reinterpret_cast<LoginFromFile>(dlsym(RTLD_NEXT, "libssh2_userauth_publickey_fromfile_ex"));
    return function;
}

int Fail(LIBSSH2_SESSION* session, const char* message)
{
    libssh2_session_set_last_error(session, LIBSSH2_ERROR_FILE, message);
    return LIBSSH2_ERROR_FILE;
}

}  // namespace

int PublicKeyLoginFromFile(LIBSSH2_SESSION* session, const char* username, unsigned int usernameLength,
                           const char* publicKey, const char* privateKey, const char* passphrase)
{
    if (!IsPuttyKeyFile(privateKey)) {
        const LoginFromFile library = LibraryLoginFromFile();
        if (!library)
            return Fail(session, "Unable to find the SSH library's key login.");
        return library(session, username, usernameLength, publicKey, privateKey, passphrase);
    }
    // The public key always comes from the PuTTY file, never from `publicKey`.
    const std::optional<PuttyUserKey> key = LoadPuttyKey(privateKey, passphrase);
    if (!key)
        return Fail(session, "Unable to load putty formatted public key.");
    SecureBytes publicText = FormatPublicKeyText(*key);
    std::optional<SecureBytes> encryption;
    if (passphrase && *passphrase)
        encryption = ToSecureBytes(passphrase);
    SecureBytes pem = WritePemPrivateKey(*key, encryption ? &*encryption : nullptr);
    if (pem.empty())
        return Fail(session, "Unable to convert putty private key to openssh format.");
    // libssh2 also reads both texts up to a zero byte.
    publicText.push_back(0);
    pem.push_back(0);
    return libssh2_userauth_publickey_frommemory(
        session, username, usernameLength, reinterpret_cast<const char*>(publicText.data()), publicText.size() - 1,
        reinterpret_cast<const char*>(pem.data()), pem.size() - 1, passphrase ? passphrase : "");
}

}  // namespace qor

extern "C" __attribute__((visibility("default"))) int libssh2_userauth_publickey_fromfile_ex(
    LIBSSH2_SESSION* session, const char* username, unsigned int username_len, const char* publickey,
    const char* privatekey, const char* passphrase)
{
    return qor::PublicKeyLoginFromFile(session, username, username_len, publickey, privatekey, passphrase);
}
