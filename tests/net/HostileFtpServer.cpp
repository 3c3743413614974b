/*
 * Plays the server side of FTP over loopback sockets, with a script deciding each answer. A thread
 * started by the constructor accepts clients, and each client's session reads CRLF-ended commands
 * and answers them in turn, keeping its current folder and data sockets to itself. EPSV or PASV
 * opens a data listener that the next successful LIST or RETR uses up, so a client has to ask for
 * a passive port before each transfer. The client sockets and the recorded commands are shared
 * between threads under one mutex. The destructor shuts sockets down to wake blocked threads, then
 * joins them.
 */
#include "tests/net/HostileFtpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "protocols/NetProtocolFactory.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/LoopbackPort.h"

namespace olvex::test {

namespace {

// Loops because send may take only part of the text. MSG_NOSIGNAL turns a write to a client that
// has gone into a false result, where SIGPIPE would end the whole test process. Empty text
// succeeds without a send.
bool SendAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t sent = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

// `path` in `folder`: absolute as it stands, ".." one level up.
std::string Join(const std::string& folder, const std::string& path)
{
    if (path.empty())
        return folder;
    // The root adds nothing before the slash, so "pub" in "/" gives "/pub" and not "//pub".
    std::string joined = path[0] == '/' ? path : (folder == "/" ? "" : folder) + "/" + path;
    // Only a bare ".." is resolved: from "/a/b" it gives "/a", and from "/a", where the last slash
    // is at 0, it gives "/".
    if (path == "..") {
        const size_t slash = folder.rfind('/');
        joined = slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
    }
    // The size check keeps the root itself from being trimmed to an empty path.
    while (joined.size() > 1 && joined.back() == '/')
        joined.pop_back();
    return joined;
}

}  // namespace

HostileFtpServer::HostileFtpServer(Script script) : m_script(std::move(script))
{
    // Listening starts before the thread does, so the port is known and clients can connect as
    // soon as the constructor returns.
    m_listener = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Serve(); });
}

HostileFtpServer::~HostileFtpServer()
{
    // Set before the lock is taken below: a client accepted too late for the loop over m_clients
    // then sees the flag in Serve and is shut down there.
    m_stopping = true;
    ::shutdown(m_listener, SHUT_RDWR);
    {
        // Sessions remove and close their sockets under this lock, so the loop cannot hit a
        // descriptor number that was closed and given to something else.
        std::lock_guard lock(m_lock);
        for (const int client : m_clients)
            ::shutdown(client, SHUT_RDWR);
    }
    // The accepting thread goes first, since it is the one that adds to m_sessions; after this
    // join the vector no longer changes.
    m_thread.join();
    for (std::thread& session : m_sessions)
        session.join();
    ::close(m_listener);
}

void HostileFtpServer::DataPorts::Close()
{
    // Resetting to -1 makes a second call harmless and is also how LIST and RETR tell that no
    // passive port is open.
    for (int* fd : {&passive, &trap}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

std::unique_ptr<qor::NetProtocolCurl> HostileFtpServer::NewProtocol(
    wxEvtHandler* owner, std::initializer_list<std::pair<const wxString, wxString>> changes) const
{
    qor::NetAccountProperties account =
        TestAccount("hostile", "user", "password", {{"Port", wxString::Format("%d", m_port)}});
    // Applied last, so a change can replace any of the values above, even the port.
    for (const auto& [key, value] : changes)
        account[key] = value;
    return std::unique_ptr<qor::NetProtocolCurl>(
        dynamic_cast<qor::NetProtocolCurl*>(qor::CreateNetProtocol(account, owner)));
}

std::vector<std::string> HostileFtpServer::Commands() const
{
    std::lock_guard lock(m_lock);
    std::vector<std::string> commands;
    for (const auto& [connection, line] : m_commands)
        commands.push_back(line);
    return commands;
}

std::vector<std::vector<std::string>> HostileFtpServer::CommandsByConnection() const
{
    std::lock_guard lock(m_lock);
    // Sized by the connections made, not by the commands kept, so a connection that sent nothing
    // still has its empty entry.
    std::vector<std::vector<std::string>> connections(static_cast<size_t>(m_connections));
    for (const auto& [connection, line] : m_commands)
        connections[static_cast<size_t>(connection)].push_back(line);
    return connections;
}

void HostileFtpServer::Serve()
{
    while (!m_stopping) {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // The destructor's shutdown of the listener makes accept4 fail, which ends this thread.
        if (client < 0)
            return;
        int connection = 0;
        {
            // Adding the client and testing m_stopping under one lock leaves no gap: either the
            // destructor finds the client in the list, or the flag is already seen here.
            std::lock_guard lock(m_lock);
            m_clients.push_back(client);
            connection = m_connections++;
            if (m_stopping)
                ::shutdown(client, SHUT_RDWR);
        }
        const auto serve = [this, client, connection] {
            Session(client, connection);
            std::lock_guard lock(m_lock);
            m_clients.erase(std::find(m_clients.begin(), m_clients.end(), client));
            ::close(client);
        };
        // Without concurrent the session runs on the accepting thread, so the next client waits in
        // the listener's queue until this one is done.
        if (m_script.concurrent)
            m_sessions.emplace_back(serve);
        else
            serve();
    }
}

void HostileFtpServer::OpenPassive(DataPorts& ports, int& port)
{
    ports.Close();
    port = 0;
    ports.passive = ListenOnLoopback(port);
    // The trap takes the same port number on the script's address, so one reply can name it while
    // the real listener waits on 127.0.0.1.
    if (!m_script.passiveAddress.empty())
        ports.trap = ListenOnLoopback(port, m_script.passiveAddress.c_str());
    m_passivePort = port;
    // The reply still names the port, but nothing listens there. With passive at -1, a later LIST
    // answers 550 and a RETR 425.
    if (m_script.closedDataPort) {
        ::close(ports.passive);
        ports.passive = -1;
    }
}

bool HostileFtpServer::SendData(DataPorts& ports, const std::string& data, std::chrono::milliseconds trickle,
                                bool stall, bool repeat)
{
    // poll skips negative descriptors, so an absent trap needs no case of its own. If both
    // listeners are ready, the trap is taken.
    pollfd ready[2] = {{ports.passive, POLLIN, 0}, {ports.trap, POLLIN, 0}};
    int connection = -1;
    const std::string* content = &data;
    if (::poll(ready, 2, 10000) > 0) {
        const bool trapped = (ready[1].revents & POLLIN) != 0;
        connection = ::accept4(trapped ? ports.trap : ports.passive, nullptr, nullptr, SOCK_CLOEXEC);
        if (trapped) {
            ++m_trapConnections;
            content = &m_script.trapData;
        }
    }
    // One passive reply serves one data connection; the listeners go even when nobody connected
    // within the ten seconds.
    ports.Close();
    if (connection < 0)
        return false;
    bool sent = true;
    if (trickle.count() > 0) {
        // Checking m_stopping at each byte keeps a slow transfer from holding up the destructor
        // for its whole length.
        for (size_t at = 0; sent && !m_stopping && at < content->size(); ++at) {
            sent = SendAll(connection, content->substr(at, 1));
            std::this_thread::sleep_for(trickle);
        }
    } else {
        sent = SendAll(connection, *content);
    }
    // The first copy went out above, so the total starts at its size: content of 1 MB is sent four
    // times in all. A client that hangs up makes the send fail and ends the loop.
    for (size_t total = content->size(); repeat && sent && !m_stopping && total < (4u << 20); total += content->size())
        sent = SendAll(connection, *content);
    char buffer[256];
    // Waits in steps of 100 ms to notice m_stopping; whatever the client sends is dropped, and a
    // recv of 0 or less means it has closed.
    for (pollfd open{connection, POLLIN, 0}; stall && sent && !m_stopping;)
        if (::poll(&open, 1, 100) == 1 && ::recv(connection, buffer, sizeof buffer, 0) <= 0)
            break;
    ::close(connection);
    // A stalled transfer counts as failed even after all its content went out, so RETR then
    // answers 426.
    return sent && !stall;
}

void HostileFtpServer::Session(int client, int connection)
{
    if (m_script.silent) {
        char buffer[256];
        // Input is read and thrown away until the client closes or the destructor shuts the socket
        // down.
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        return;
    }
    SendAll(client, "220 hostile test server\r\n");
    std::string folder = "/";
    std::string pending;
    DataPorts ports;
    char buffer[4096];
    for (;;) {
        // One recv may bring half a command or several, so the rest is kept in pending and
        // complete lines are taken from it before reading again.
        const size_t end = pending.find("\r\n");
        if (end == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<size_t>(got));
            continue;
        }
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        if (m_script.keepCommands) {
            std::lock_guard lock(m_lock);
            m_commands.emplace_back(connection, line);
        }
        const size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        std::string reply;
        if (verb == "USER") {
            reply = "331 password please";
        } else if (verb == "PASS") {
            reply = "230 logged in";
        } else if (verb == "PWD") {
            reply = "257 \"" + folder + "\" is the current folder";
        } else if (verb == "CWD") {
            const std::string target = Join(folder, argument);
            if (m_script.hangUpOnEveryOtherCwd.contains(target)) {
                std::lock_guard lock(m_lock);
                // The count before the increment decides: 0 hangs up, 1 is answered, 2 hangs up
                // again. The break leaves the client without a reply.
                if (m_cwdCounts[target]++ % 2 == 0)
                    break;
            }
            // Looked up before the listing, so a folder that has a listing can still be refused.
            // The current folder changes only on a 250.
            const auto refused = m_script.refusedFolders.find(target);
            if (refused != m_script.refusedFolders.end()) {
                reply = refused->second;
            } else if (m_script.listing && m_script.listing(target)) {
                folder = target;
                reply = "250 folder changed";
            } else {
                reply = m_script.missingFolderReply ? m_script.missingFolderReply(target) : "550 no such folder";
            }
        } else if (verb == "TYPE") {
            reply = "200 type set";
        } else if (verb == "EPSV" && !m_script.passiveAddress.empty()) {
            reply = "500 EPSV not understood";
        } else if (verb == "EPSV" || verb == "PASV") {
            int port = 0;
            OpenPassive(ports, port);
            std::string address = m_script.passiveAddress.empty() ? "127.0.0.1" : m_script.passiveAddress;
            std::replace(address.begin(), address.end(), '.', ',');
            // PASV splits the port into two bytes: 50000 becomes 195,80, as 195 * 256 + 80 =
            // 50000. EPSV names the port alone and no address.
            reply = verb == "EPSV" ? "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)"
                                   : "227 Entering Passive Mode (" + address + "," + std::to_string(port / 256) + "," +
                                         std::to_string(port % 256) + ")";
        } else if (verb == "FEAT" && m_script.mlsd) {
            SendAll(client, "211-Features:\r\n MLST type*;size*;modify*;\r\n");
            reply = "211 End";
        } else if (verb == "LIST" || verb == "NLST" || (verb == "MLSD" && m_script.mlsd)) {
            const auto listing = m_script.listing ? m_script.listing(folder) : std::nullopt;
            if (!listing || ports.passive < 0) {
                reply = "550 no listing";
            } else {
                SendAll(client, "150 listing follows\r\n");
                const bool sent = SendData(ports, *listing, m_script.trickle, false, m_script.endlessListings);
                // With failListings the whole text has already reached the client when the 451
                // comes.
                reply = !sent ? "425 no data connection" : m_script.failListings ? "451 aborted" : "226 listing sent";
            }
        } else if (verb == "SIZE" || verb == "RETR") {
            const auto file = m_script.files.find(Join(folder, argument));
            if (file == m_script.files.end()) {
                reply = "550 no such file";
            } else {
                const File& f = file->second;
                // Only the stated size changes, never the content: 5 bytes announced as 10 are
                // still sent as 5.
                const long long size = f.announced >= 0 ? f.announced : static_cast<long long>(f.content.size());
                const std::string stated = f.sizeKnown && f.sizeInOpening ? " (" + std::to_string(size) + " bytes)" : "";
                // SIZE is answered before the refusal and the passive port are looked at, so it
                // works for a file that RETR refuses.
                if (verb == "SIZE") {
                    reply = f.sizeKnown ? "213 " + std::to_string(size) : "550 size unknown";
                } else if (!f.refusal.empty()) {
                    reply = f.refusal;
                } else if (ports.passive < 0) {
                    reply = "425 use passive mode first";
                } else {
                    SendAll(client, "150 Opening BINARY mode data connection for " + argument + stated + "\r\n");
                    reply = SendData(ports, f.content, f.trickle, f.stall) ? "226 transfer complete"
                                                                           : "426 transfer aborted";
                }
            }
        } else if (verb == "QUIT") {
            SendAll(client, "221 bye\r\n");
            break;
        } else {
            reply = m_script.unknownReply;
        }
        if (!SendAll(client, reply + "\r\n"))
            break;
    }
    // Closes a listener that a passive command opened and no transfer used. The client's own
    // socket is closed by the caller.
    ports.Close();
}

}  // namespace olvex::test
