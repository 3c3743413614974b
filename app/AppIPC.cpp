/*
 * Passes short texts between two processes of one user over a Unix-domain stream socket, with the
 * receiving side driven by the wx event loop. The client opens with a connect request that carries
 * the topic, then sends one request at a time and waits for its one-byte answer. The server
 * accepts in OnListenReady and holds one connection at a time; OnConnectionReady has
 * ServeOneRequest read a request and dispatch it to the matching On method, and accepted pokes
 * leave through SendIpcRequest. A socket's event source is removed before its descriptor is
 * closed, so the loop does not watch a dead or reused number.
 */
#include "app/AppIPC.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/filename.h>

#include "app/AppEvents.h"
#include "app/AppIds.h"
#include "platform/PrivateTempFolder.h"
#include "util/LogRecord.h"
#include "platform/FileNameConversion.h"

namespace {

const wxString kTopic = "IPC_TOPIC";
constexpr size_t kMaxItemBytes = 256;
constexpr int kAnswerSeconds = 5;

// The requests of the conversation. Each is a kind byte, the item (length and
// UTF-8 bytes), the data (length and bytes); the server answers each with one
// byte, 1 for accepted.
enum RequestKind : char { kConnect = 'C', kPoke = 'P', kStartAdvise = 'S', kStopAdvise = 'T' };

// A stream socket may take only part of the buffer, so the loop goes on from where the last send
// stopped. MSG_NOSIGNAL turns a write to a closed peer into an error return; a SIGPIPE would by
// default end the process.
bool WriteAll(int socket, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = send(socket, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Success means exactly `size` bytes arrived. End of stream (0), an error and a timeout all give
// false, and the bytes read until then are lost to the caller.
bool ReadAll(int socket, void* data, size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The length is checked against `limit` before the resize, so a peer cannot cause a larger
// allocation. It travels in the machine's own byte order, which fits because both ends run on one
// host.
bool ReadBlock(int socket, std::string& block, size_t limit)
{
    uint32_t length = 0;
    if (!ReadAll(socket, &length, sizeof length) || length > limit)
        return false;
    block.resize(length);
    return length == 0 || ReadAll(socket, block.data(), length);
}

bool WriteBlock(int socket, const std::string& block)
{
    const uint32_t length = static_cast<uint32_t>(block.size());
    return WriteAll(socket, &length, sizeof length) && WriteAll(socket, block.data(), block.size());
}

// The limit holds for each recv or send call, not for a whole request. When it expires the call
// fails with EAGAIN, which ReadAll and WriteAll report as false, so a silent peer cannot block the
// caller for good.
void SetAnswerTimeout(int socket)
{
    timeval timeout{kAnswerSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool FillAddress(const wxString& path, sockaddr_un& address)
{
    const wxScopedCharBuffer bytes = platform::NativeName(path);
    // A path that just fills sun_path is refused as well: the zero left by the memset after the
    // last byte ends the string.
    if (bytes.length() == 0 || bytes.length() >= sizeof address.sun_path)
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.data(), bytes.length());
    return true;
}

// A socket file that this user made: the only kind the client talks to and
// the server replaces.
bool IsOwnSocket(const wxString& path)
{
    // lstat looks at the link itself, so a symbolic link to a socket does not pass.
    struct stat info {};
    return lstat(platform::NativeName(path), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == geteuid();
}

// Only processes of the server's own user may hand anything over.
bool IsPeerOfThisUser(int socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == geteuid();
}

// Characters from 0x10000 up become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
// bits 0x3D give D83D and its lower ten bits 0x200 give DE00, stored as the bytes 3D D8 00 DE.
std::string Utf16LeBytes(const wxString& text)
{
    std::string bytes;
    for (wxUniChar c : text) {
        uint32_t code = c.GetValue();
        auto put = [&bytes](uint32_t unit) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        };
        if (code >= 0x10000) {
            code -= 0x10000;
            put(0xD800 + (code >> 10));
            put(0xDC00 + (code & 0x3FF));
        } else {
            put(code);
        }
    }
    return bytes;
}

// The reverse of Utf16LeBytes: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
// surrogate without its partner is appended as it stands, and an odd last byte is ignored.
wxString FromUtf16Le(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    wxString text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        uint32_t unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < size) {
            const uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        text += wxUniChar(unit);
    }
    return text;
}

// An exception runs the same callback as readable data: the read that follows then fails and so
// reveals that the peer has gone.
class FdReadyHandler : public wxEventLoopSourceHandler {
public:
    explicit FdReadyHandler(std::function<void()> ready) : m_ready(std::move(ready)) {}
    void OnReadWaiting() override { m_ready(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { m_ready(); }

private:
    std::function<void()> m_ready;
};

wxEventLoopSource* WatchSocket(int socket, std::function<void()> ready)
{
    return wxEventLoopBase::AddSourceForFD(socket, new FdReadyHandler(std::move(ready)),
                                           wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
}

// Deletes the handler that WatchSocket allocated along with the source, and nulls the caller's
// pointer so that a second call does nothing. The descriptor stays open; its owner closes it
// afterwards.
void StopWatching(wxEventLoopSource*& source)
{
    if (source == nullptr)
        return;
    delete source->GetHandler();
    delete source;
    source = nullptr;
}

}  // namespace

// For the instance name "/opt/tool" and the display "/run/user/1000/wayland-0" the file is
// "tool-_run_user_1000_wayland-0". FillAddress serves here only as the length check; the address
// it fills is dropped.
wxString IpcSocketPathFor(const wxString& instanceName, const wxString& display)
{
    const wxString base = platform::GetPrivateTempBase();
    if (base.empty())
        return wxString();
    wxString path = base + "/" + wxFileName(instanceName).GetFullName();
    if (!display.empty()) {
        // A display name may hold a path (a Wayland socket): only a plain
        // name goes into the file name.
        wxString key = display;
        for (wxString::iterator c = key.begin(); c != key.end(); ++c)
            if (!wxIsalnum(*c) && *c != '.' && *c != ':' && *c != '-')
                *c = '_';
        path += "-" + key;
    }
    sockaddr_un address{};
    return FillAddress(path, address) ? path : wxString();
}

wxString CurrentDisplayName()
{
    wxString display;
    if (!wxGetEnv("DISPLAY", &display) || display.empty())
        wxGetEnv("WAYLAND_DISPLAY", &display);
    return display;
}

// --- connection

ovIPCConnection::ovIPCConnection(wxEvtHandler* application, int socket) : m_application(application), m_socket(socket)
{
}

// The connection owns its descriptor; -1 stands for none, as before AttachSocket or after
// Disconnect.
ovIPCConnection::~ovIPCConnection()
{
    if (m_socket >= 0)
        close(m_socket);
}

bool ovIPCConnection::OnPoke(const wxString& /*topic*/, const wxString& item, const void* data, size_t size,
                             int /*format*/)
{
    // Text comes as whole UTF-16 units: an odd count is not a text of ours.
    if (m_application == nullptr || size % 2 != 0 || size > kMaxIpcPokeBytes)
        return false;
    int id = 0;
    if (item == "FWPATHADD")
        id = IPC_ID_FWPATHADD;
    else if (item == "FDPATHADD")
        id = IPC_ID_FDPATHADD;
    else if (item == "FWSTRING")
        id = IPC_ID_FWSTRING;
    else
        return false;
    // Acceptance means that the item was known and its text passed on. An empty poke is accepted
    // too and hands over an empty text.
    SendIpcRequest(m_application, id, FromUtf16Le(data, size));
    return true;
}

// One item is remembered, so a second start replaces the first, and OnStopAdvise clears it
// whatever item the peer names.
bool ovIPCConnection::OnStartAdvise(const wxString& /*topic*/, const wxString& item)
{
    m_adviseItem = item;
    return true;
}

bool ovIPCConnection::OnStopAdvise(const wxString& /*topic*/, const wxString& /*item*/)
{
    m_adviseItem.clear();
    return true;
}

bool ovIPCConnection::OnDisconnect()
{
    if (m_application != nullptr)
        SendIpcRequest(m_application, IPC_ID_DISCONNECT, wxString());
    return true;
}

// False covers a refusal by the server as well as a failed or timed-out transfer. An item above
// kMaxItemBytes makes the server end the connection without an answer.
bool ovIPCConnection::Request(char kind, const wxString& item, const std::string& data)
{
    if (m_socket < 0)
        return false;
    const wxScopedCharBuffer itemBytes = item.utf8_str();
    char answer = 0;
    return WriteAll(m_socket, &kind, 1) && WriteBlock(m_socket, std::string(itemBytes.data(), itemBytes.length())) &&
           WriteBlock(m_socket, data) && ReadAll(m_socket, &answer, 1) && answer == 1;
}

bool ovIPCConnection::Poke(const wxString& item, const wxString& text)
{
    return Request(kPoke, item, Utf16LeBytes(text));
}

bool ovIPCConnection::StartAdvise(const wxString& item)
{
    return Request(kStartAdvise, item, std::string());
}

bool ovIPCConnection::StopAdvise(const wxString& item)
{
    return Request(kStopAdvise, item, std::string());
}

void ovIPCConnection::Disconnect()
{
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
}

// Readiness promises only the first bytes, so the rest of the request is read with blocking calls
// on the event loop. A refused item is answered with 0 and the connection lives on; an unknown
// kind, a second connect included, gets no answer and ends it.
bool ovIPCConnection::ServeOneRequest()
{
    char kind = 0;
    std::string item;
    std::string data;
    if (!ReadAll(m_socket, &kind, 1) || !ReadBlock(m_socket, item, kMaxItemBytes) ||
        !ReadBlock(m_socket, data, kMaxIpcPokeBytes))
        return false;
    const wxString itemText = wxString::FromUTF8(item.data(), item.size());
    bool accepted = false;
    switch (kind) {
    case kPoke:
        accepted = OnPoke(kTopic, itemText, data.data(), data.size(), ovIPC_UNICODETEXT);
        break;
    case kStartAdvise:
        accepted = OnStartAdvise(kTopic, itemText);
        break;
    case kStopAdvise:
        accepted = OnStopAdvise(kTopic, itemText);
        break;
    default:
        return false;
    }
    const char answer = accepted ? 1 : 0;
    return WriteAll(m_socket, &answer, 1);
}

// --- server

ovIPCServer::ovIPCServer(wxEvtHandler* application) : m_application(application) {}

// The path is checked again before the unlink: it is empty if Create never succeeded, and the file
// there may no longer be this user's socket.
ovIPCServer::~ovIPCServer()
{
    DropConnection();
    StopWatching(m_listenSource);
    if (m_listenSocket >= 0) {
        close(m_listenSocket);
        if (IsOwnSocket(m_socketPath))
            unlink(platform::NativeName(m_socketPath));
    }
}

// bind fails on a path that exists, hence the removal first. A file that is not this user's socket
// is left alone, and Create then returns false.
bool ovIPCServer::Create(const wxString& socketPath)
{
    sockaddr_un address{};
    if (!FillAddress(socketPath, address))
        return false;
    // A socket of this user left by an instance that ended without removing
    // it; nothing answered there, or the client would have connected.
    if (IsOwnSocket(socketPath))
        unlink(platform::NativeName(socketPath));
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0)
        return false;
    if (bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listening, 4) != 0) {
        // Logged before the close, which may overwrite errno.
        OVLOG(true) << "The instance socket cannot be made: " << std::strerror(errno) << std::endl;
        close(listening);
        return false;
    }
    chmod(platform::NativeName(socketPath), 0600);
    m_listenSocket = listening;
    m_socketPath = socketPath;
    m_listenSource = WatchSocket(listening, [this] { OnListenReady(); });
    return m_listenSource != nullptr;
}

ovIPCConnection* ovIPCServer::OnAcceptConnection(const wxString& topic)
{
    return topic == kTopic ? new ovIPCConnection(m_application, -1) : nullptr;
}

// OnDisconnect is not called here, so the application gets no IPC_ID_DISCONNECT for a connection
// that is dropped or replaced.
void ovIPCServer::DropConnection()
{
    StopWatching(m_connectionSource);
    m_connection.reset();
}

// The data block of a connect request must be empty, hence the limit of 0. Until AttachSocket the
// new connection holds no descriptor, so the failure path closes `peer` exactly once. The old
// connection is dropped only after the new one has been accepted and answered.
void ovIPCServer::OnListenReady()
{
    const int peer = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0)
        return;
    SetAnswerTimeout(peer);
    char kind = 0;
    std::string topic;
    std::string unused;
    std::unique_ptr<ovIPCConnection> connection;
    if (IsPeerOfThisUser(peer) && ReadAll(peer, &kind, 1) && kind == kConnect && ReadBlock(peer, topic, kMaxItemBytes) &&
        ReadBlock(peer, unused, 0))
        connection.reset(OnAcceptConnection(wxString::FromUTF8(topic.data(), topic.size())));
    const char answer = connection ? 1 : 0;
    if (!WriteAll(peer, &answer, 1) || !connection) {
        close(peer);
        return;
    }
    DropConnection();
    connection->AttachSocket(peer);
    m_connection = std::move(connection);
    m_connectionSource = WatchSocket(peer, [this] { OnConnectionReady(); });
}

void ovIPCServer::OnConnectionReady()
{
    if (!m_connection || m_connection->ServeOneRequest())
        return;
    ovIPCConnection* gone = m_connection.get();
    StopWatching(m_connectionSource);
    gone->OnDisconnect();
    // Only the pointers are compared: if OnDisconnect led to a DropConnection or a new connection,
    // `gone` no longer matches and the present one is kept.
    if (m_connection.get() == gone)
        m_connection.reset();
}

// --- client

ovIPCClient::~ovIPCClient()
{
    if (m_connection)
        m_connection->Disconnect();
}

ovIPCConnection* ovIPCClient::OnMakeConnection(int socket)
{
    return new ovIPCConnection(nullptr, socket);
}

// The client keeps one connection, so a further successful call destroys the previous one and
// pointers to it become invalid. A failed call leaves it in place.
ovIPCConnection* ovIPCClient::MakeConnection(const wxString& /*host*/, const wxString& socketPath,
                                             const wxString& topic)
{
    sockaddr_un address{};
    if (!FillAddress(socketPath, address) || !IsOwnSocket(socketPath))
        return nullptr;
    const int connected = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connected < 0)
        return nullptr;
    SetAnswerTimeout(connected);
    const wxScopedCharBuffer topicBytes = topic.utf8_str();
    const char kind = kConnect;
    char answer = 0;
    if (connect(connected, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !WriteAll(connected, &kind, 1) || !WriteBlock(connected, std::string(topicBytes.data(), topicBytes.length())) ||
        !WriteBlock(connected, std::string()) || !ReadAll(connected, &answer, 1) || answer != 1 ||
        !IsPeerOfThisUser(connected)) {
        close(connected);
        return nullptr;
    }
    m_connection.reset(OnMakeConnection(connected));
    return m_connection.get();
}
