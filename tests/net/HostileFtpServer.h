#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "protocols/NetProtocolCurl.h"

namespace olvex::test {

// A small FTP server on 127.0.0.1 that misbehaves on cue, for what a real
// server will not do: listings of its script's choosing, files whose size
// it misstates or that trickle in, or silence. Any user and password log in;
// passive mode only. One client at a time unless the script says otherwise,
// served on a thread of its own until destruction.
class HostileFtpServer {
public:
    struct File {
        std::string content;
        long long announced = -1;  // the size SIZE and the transfer's opening reply state; -1: the true one
        bool sizeKnown = true;     // false: SIZE is refused and the opening reply states no size
        bool stall = false;        // after the content the data connection stays open until the client drops it
        bool sizeInOpening = true; // false: only SIZE states the size, the opening reply does not
        // Sends the content a byte at a time, this long apart; zero: at once.
        std::chrono::milliseconds trickle{0};
        // Not empty: RETR is answered with this refusal, while SIZE states
        // the size of the file the server holds.
        std::string refusal{};
    };
    struct Script {
        // The LIST text of a folder ("/a/b"); nothing: the folder does not exist.
        std::function<std::optional<std::string>(const std::string& folder)> listing;
        // The answers to a CWD into folders the server holds but refuses
        // the account ("550 sub: Permission denied"), by full path.
        std::map<std::string, std::string> refusedFolders;
        // The answer to a CWD into a folder the server does not hold, by
        // its full path; unset: "550 no such folder".
        std::function<std::string(const std::string& folder)> missingFolderReply;
        // A CWD into these folders (full paths) ends the connection without
        // an answer the first time, the third and so on; the others are
        // answered as any CWD.
        std::set<std::string> hangUpOnEveryOtherCwd;
        std::map<std::string, File> files;  // by full path
        bool silent = false;                // accepts connections and never answers
        bool failListings = false;          // sends each listing, then reports the transfer failed
        // Sends each listing's text again and again, until the client drops it
        // or 4 MB went out.
        bool endlessListings = false;
        // Sends each listing a byte at a time, this long apart; zero: at once.
        std::chrono::milliseconds trickle{0};
        std::string unknownReply = "500 not understood";  // the answer to commands it does not know
        // Not empty: EPSV is refused and PASV names this address ("127.0.0.2")
        // with the port of its data listener on 127.0.0.1; a listener on this
        // address and port sends trapData to whoever connects.
        std::string passiveAddress;
        std::string trapData = "trapped\r\n";
        bool closedDataPort = false;  // the data port a passive reply names has no listener
        // Keeps the command lines for Commands(); a long walk's would weigh
        // more than the walk.
        bool keepCommands = true;
        // Serves every client at once, each on a thread of its own, as a
        // server that takes several connections of one account does.
        bool concurrent = false;
        // FEAT offers MLST, and MLSD sends the folder's listing, which then
        // holds MLSD lines.
        bool mlsd = false;
    };

    explicit HostileFtpServer(Script script);
    ~HostileFtpServer();
    HostileFtpServer(const HostileFtpServer&) = delete;
    HostileFtpServer& operator=(const HostileFtpServer&) = delete;

    int Port() const { return m_port; }
    // A protocol of an FTP account of this server, with `changes` to the account.
    std::unique_ptr<qor::NetProtocolCurl> NewProtocol(
        wxEvtHandler* owner, std::initializer_list<std::pair<const wxString, wxString>> changes = {}) const;
    // The command lines received so far, without their line ends.
    std::vector<std::string> Commands() const;
    // The same, each connection's apart, in the order the connections came.
    std::vector<std::vector<std::string>> CommandsByConnection() const;
    // The data connections made to the script's passive address.
    int TrapConnections() const { return m_trapConnections; }
    // The data port the last passive reply named.
    int PassivePort() const { return m_passivePort; }

private:
    // The data sockets of one session: the listener of its passive reply,
    // and the trap beside it.
    struct DataPorts {
        int passive = -1;
        int trap = -1;
        void Close();
    };

    void Serve();
    // Serves the client of the `connection`th connection.
    void Session(int client, int connection);
    // Sends `data` over the passive data connection (`repeat`: again and
    // again, as endlessListings says; a byte each `trickle`) and closes it;
    // with `stall` only once the client has closed its end.
    bool SendData(DataPorts& ports, const std::string& data, std::chrono::milliseconds trickle, bool stall = false,
                  bool repeat = false);
    // Opens the data listener of a passive reply, and the trap beside it;
    // with closedDataPort the listener is closed again at once.
    void OpenPassive(DataPorts& ports, int& port);

    Script m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_trapConnections{0};
    std::atomic<int> m_passivePort{0};
    mutable std::mutex m_lock;
    std::vector<int> m_clients;  // the connections being served, under m_lock
    // The command lines received, each with the number of its connection.
    std::vector<std::pair<int, std::string>> m_commands;
    int m_connections = 0;  // made so far, under m_lock
    std::map<std::string, int> m_cwdCounts;  // of the folders of hangUpOnEveryOtherCwd, under m_lock
    std::vector<std::thread> m_sessions;  // of a concurrent server
    std::thread m_thread;
};

}  // namespace olvex::test
