// Linked into the test programs of the sanitizer build that link libssh2;
// never into the program. libssh2 1.10.0 (Debian 12) makes the curve25519
// key pair of a key exchange, two blocks of 32 bytes
// (_libssh2_curve25519_new in src/openssl.c), and frees it only when the
// exchange ends (kex_method_curve25519_key_exchange in src/kex.c); freeing
// the session does not (session_free in src/session.c). A login stopped or
// timed out while the server has yet to answer the exchange leaves the pair
// behind. The library is stripped and keeps no frame pointer, so no
// suppression can single those blocks out; what the handshake allocates is
// left out of the leak check here instead, on the thread that runs it.
// Everything else of libssh2 stays checked: the session itself, its
// channels and its SFTP handles, so a session or handle the program never
// frees still fails the run. libcurl calls the handshake by the library's
// name: the definition here, exported, comes before libssh2's own.
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <libssh2.h>

namespace {

using Handshake = int (*)(LIBSSH2_SESSION*, libssh2_socket_t);

// libssh2's own handshake, found past this executable's definition.
Handshake LibraryHandshake()
{
    static const Handshake function = reinterpret_cast<Handshake>(dlsym(RTLD_NEXT, "libssh2_session_handshake"));
    return function;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int libssh2_session_handshake(LIBSSH2_SESSION* session,
                                                                               libssh2_socket_t socket)
{
    const Handshake library = LibraryHandshake();
    if (!library)
        return LIBSSH2_ERROR_INVAL;
    __lsan_disable();
    const int result = library(session, socket);
    __lsan_enable();
    return result;
}
