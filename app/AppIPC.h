#pragma once

// The single-instance hand-over: a second start connects to the running
// instance of the same user, pokes the items "FWPATHADD", "FDPATHADD" and
// "FWSTRING" of the topic "IPC_TOPIC" as UTF-16 text, and ends. The
// conversation runs over a Unix-domain socket in the user's private temporary
// folder; the server talks only to peers of its own user.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <wx/string.h>

class wxEvtHandler;
class wxEventLoopSource;

// The text format of the pokes.
constexpr int ovIPC_UNICODETEXT = 13;
// The largest poke taken: a command line's paths fit many times over.
constexpr size_t kMaxIpcPokeBytes = 1 << 20;

class ovIPCConnection {
public:
    // `application` receives the requests (null on the client side).
    ovIPCConnection(wxEvtHandler* application, int socket);
    virtual ~ovIPCConnection();
    ovIPCConnection(const ovIPCConnection&) = delete;
    ovIPCConnection& operator=(const ovIPCConnection&) = delete;

    // Server side: a request of the peer.
    virtual bool OnPoke(const wxString& topic, const wxString& item, const void* data, size_t size, int format);
    virtual bool OnStartAdvise(const wxString& topic, const wxString& item);
    virtual bool OnStopAdvise(const wxString& topic, const wxString& item);
    virtual bool OnDisconnect();

    // Client side: each waits for the server's answer.
    bool Poke(const wxString& item, const wxString& text);
    bool StartAdvise(const wxString& item);
    bool StopAdvise(const wxString& item);
    void Disconnect();

    // Server side: reads and answers one request of the peer; false when the
    // peer has gone or broke the protocol.
    bool ServeOneRequest();
    int GetSocket() const { return m_socket; }
    // Server side: the accepted socket the connection talks over.
    void AttachSocket(int socket) { m_socket = socket; }
    const wxString& GetAdviseItem() const { return m_adviseItem; }

private:
    bool Request(char kind, const wxString& item, const std::string& data);

    wxEvtHandler* m_application;
    int m_socket;
    wxString m_adviseItem;
};

class ovIPCServer {
public:
    explicit ovIPCServer(wxEvtHandler* application);
    ~ovIPCServer();
    ovIPCServer(const ovIPCServer&) = delete;
    ovIPCServer& operator=(const ovIPCServer&) = delete;

    // Listens on a socket at `socketPath`; a stale socket of this user there
    // is replaced. False when the socket cannot be made.
    bool Create(const wxString& socketPath);
    // A new connection for the topic, or null for another topic.
    ovIPCConnection* OnAcceptConnection(const wxString& topic);
    ovIPCConnection* GetConnection() const { return m_connection.get(); }
    // Disconnects and forgets the current connection.
    void DropConnection();

private:
    void OnListenReady();
    void OnConnectionReady();

    wxEvtHandler* m_application;
    int m_listenSocket = -1;
    wxString m_socketPath;
    std::unique_ptr<ovIPCConnection> m_connection;
    wxEventLoopSource* m_listenSource = nullptr;
    wxEventLoopSource* m_connectionSource = nullptr;
};

class ovIPCClient {
public:
    ovIPCClient() = default;
    ~ovIPCClient();
    // Connects to the server at `socketPath` (the host is always this one)
    // for the topic; null when no instance of this user serves there or the
    // topic is refused. The client owns the connection.
    ovIPCConnection* MakeConnection(const wxString& host, const wxString& socketPath, const wxString& topic);
    virtual ovIPCConnection* OnMakeConnection(int socket);

private:
    std::unique_ptr<ovIPCConnection> m_connection;
};

// The socket of an instance name on a display: in the user's private
// temporary folder, named after the instance name's last component and, when
// there is one, the display, so that the user's sessions on two displays
// each keep their own instance. Empty when that folder cannot be had or the
// path is too long for a socket.
wxString IpcSocketPathFor(const wxString& instanceName, const wxString& display);
// The display this process shows its windows on: DISPLAY, else
// WAYLAND_DISPLAY, else empty.
wxString CurrentDisplayName();
