#include "tests/protocols/StalledSshServer.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/LoopbackPort.h"

namespace olvex::test {

namespace {

constexpr unsigned char kKexInit = 20;
constexpr unsigned char kKexEcdhInit = 30;

void AppendU32(std::string& out, uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out += static_cast<char>((value >> shift) & 0xff);
}

uint32_t ReadU32(const std::string& in, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

// `payload` as an unencrypted binary packet: length, padding length,
// payload and padding to a multiple of eight bytes, at least four.
std::string Packet(const std::string& payload)
{
    size_t padding = 8 - (payload.size() + 5) % 8;
    if (padding < 4)
        padding += 8;
    std::string packet;
    AppendU32(packet, static_cast<uint32_t>(payload.size() + padding + 1));
    packet += static_cast<char>(padding);
    return packet + payload + std::string(padding, '\0');
}

// The server's version line and its offer of algorithms, one of each kind.
std::string Opening()
{
    std::string offer(1, static_cast<char>(kKexInit));
    offer += std::string(16, 'c');  // cookie
    for (const char* names : {"curve25519-sha256", "ssh-ed25519,ecdsa-sha2-nistp256,rsa-sha2-256", "aes128-ctr",
                              "aes128-ctr", "hmac-sha2-256", "hmac-sha2-256", "none", "none", "", ""}) {
        AppendU32(offer, static_cast<uint32_t>(std::string(names).size()));
        offer += names;
    }
    offer += '\0';  // no guessed packet follows
    AppendU32(offer, 0);
    return "SSH-2.0-Stalled_1.0\r\n" + Packet(offer);
}

}  // namespace

StalledSshServer::StalledSshServer()
{
    m_listener = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Serve(); });
}

StalledSshServer::~StalledSshServer()
{
    m_stopping = true;
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

void StalledSshServer::Serve()
{
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    const std::string opening = Opening();
    ::send(client, opening.data(), opening.size(), MSG_NOSIGNAL);
    // The client's version line, then its packets, read until its half of
    // the key exchange has come; then only its hang-up is waited for.
    std::string received;
    bool versionRead = false;
    for (pollfd open{client, POLLIN, 0}; !m_stopping;) {
        if (::poll(&open, 1, 100) != 1)
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            m_hungUp = true;
            break;
        }
        received.append(buffer, static_cast<size_t>(got));
        if (!versionRead) {
            const size_t end = received.find('\n');
            if (end == std::string::npos)
                continue;
            received.erase(0, end + 1);
            versionRead = true;
        }
        while (received.size() >= 6 && received.size() >= 4 + ReadU32(received, 0)) {
            if (static_cast<unsigned char>(received[5]) == kKexEcdhInit)
                m_waiting = true;
            received.erase(0, 4 + ReadU32(received, 0));
        }
    }
    ::close(client);
}

}  // namespace olvex::test
