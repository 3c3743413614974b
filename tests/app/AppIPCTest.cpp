/*
 * Exercises the hand-over from a second start of the program to the running instance through a
 * Unix socket. A client on its own thread connects and pokes items, while the test's thread turns
 * the event loop for the server, whose accepted items reach a Receiver as EVT_IPC_REQUEST. Further
 * tests call OnPoke directly with bad data, connect as another user, and check how a socket path
 * is made from a name and a display.
 */
#include "app/AppIPC.h"

#include <atomic>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include "app/AppEvents.h"
#include "app/AppIds.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

// The receiving application: records every hand-over request.
class Receiver : public wxEvtHandler {
public:
    Receiver() { Bind(EVT_IPC_REQUEST, [this](qor::PayloadEvent& event) { requests.push_back({event.GetId(), event.GetString()}); }); }
    std::vector<std::pair<int, wxString>> requests;
};

// Runs a client conversation on a thread of its own while the test turns the
// server's event loop.
template <typename Conversation>
void Converse(Conversation conversation)
{
    // Atomic because two threads use it. An ASSERT that fails in the conversation leaves only that
    // function, so the flag is still set.
    std::atomic<bool> done{false};
    std::thread client([&] {
        conversation();
        done = true;
    });
    EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return done.load(); }, 20000));
    client.join();
    // The condition never holds, so this pumps for its whole time and lets the server notice that
    // the client has gone.
    olvex::test::PumpWindowsUntil([] { return false; }, 100);
}

TEST(AppIPC, HandsItemsOverToTheRunningInstance)
{
    olvex::test::TempDir dir;
    chmod(dir.Path().c_str(), 0700);
    const wxString socketPath = dir.WxPath() + "/instance";
    Receiver receiver;
    ovIPCServer server(&receiver);
    ASSERT_TRUE(server.Create(socketPath));

    // Written on the client's thread and read only after Converse has joined it, so it needs no
    // lock.
    std::vector<bool> answers;
    Converse([&] {
        // Leaving scope at the end of the conversation, the client causes the disconnect request
        // expected below.
        ovIPCClient client;
        ovIPCConnection* connection = client.MakeConnection("localhost", socketPath, "IPC_TOPIC");
        ASSERT_NE(connection, nullptr);
        answers.push_back(connection->Poke("FWPATHADD", "/tmp/a b\r\n/tmp/\u00e9t\u00e9 \U0001F600\r\n"));
        answers.push_back(connection->StartAdvise("FWPATHADD"));
        answers.push_back(connection->StopAdvise("FWPATHADD"));
        answers.push_back(connection->Poke("FWSTRING", "needle"));
        answers.push_back(connection->Poke("UNKNOWN", "x"));
    });
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false})) << "an unknown item is refused";
    // Five calls make three requests: the two pokes of known items and the disconnect. Both advise
    // calls succeed without one.
    ASSERT_EQ(receiver.requests.size(), 3u);
    EXPECT_EQ(receiver.requests[0].first, IPC_ID_FWPATHADD);
    EXPECT_EQ(receiver.requests[0].second, wxString::FromUTF8("/tmp/a b\r\n/tmp/\u00e9t\u00e9 \U0001F600\r\n"));
    EXPECT_EQ(receiver.requests[1], (std::pair<int, wxString>{IPC_ID_FWSTRING, "needle"}));
    EXPECT_EQ(receiver.requests[2].first, IPC_ID_DISCONNECT) << "the client's end is noticed";

    Converse([&] {
        ovIPCClient client;
        EXPECT_EQ(client.MakeConnection("localhost", socketPath, "OTHER_TOPIC"), nullptr) << "another topic";
        EXPECT_EQ(client.MakeConnection("localhost", dir.WxPath() + "/nobody", "IPC_TOPIC"), nullptr);
    });
}

TEST(AppIPC, RefusesMalformedPokes)
{
    Receiver receiver;
    // No conversation takes place here; OnPoke gets its raw bytes straight from the test.
    ovIPCConnection serverSide(&receiver, -1);
    // A character takes two bytes, so three bytes are one and a half, while the first two are a
    // whole 'a'. The later calls pass two, so that their refusal has another cause than the
    // length.
    const char odd[] = {'a', 0, 'b'};
    EXPECT_FALSE(serverSide.OnPoke("IPC_TOPIC", "FWSTRING", odd, 3, ovIPC_UNICODETEXT)) << "half a character";
    // Going over the limit by two bytes adds one whole character, so the size is at fault and not
    // a split character.
    std::vector<char> huge(kMaxIpcPokeBytes + 2, 'a');
    EXPECT_FALSE(serverSide.OnPoke("IPC_TOPIC", "FWSTRING", huge.data(), huge.size(), ovIPC_UNICODETEXT));
    EXPECT_FALSE(serverSide.OnPoke("IPC_TOPIC", "fwstring", odd, 2, ovIPC_UNICODETEXT)) << "items are case-sensitive";
    EXPECT_TRUE(receiver.requests.empty());
    ovIPCConnection clientSide(nullptr, -1);
    EXPECT_FALSE(clientSide.OnPoke("IPC_TOPIC", "FWSTRING", odd, 2, ovIPC_UNICODETEXT)) << "no application";
}

TEST(AppIPC, TalksOnlyToItsOwnUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's process can only be made by root";
    olvex::test::TempDir dir;
    // The other user must be able to enter the folder, or connect would fail and the child would
    // end with 3.
    chmod(dir.Path().c_str(), 0777);
    const wxString socketPath = dir.WxPath() + "/instance";
    Receiver receiver;
    ovIPCServer server(&receiver);
    ASSERT_TRUE(server.Create(socketPath));
    chmod(socketPath.fn_str(), 0666);  // reachable, so that only the peer check stands in the way

    const pid_t child = fork();
    // The child leaves through _exit, so the TempDir destructor and the test program's exit
    // handlers do not run twice. The group is changed first, because after setuid the right to do
    // so is gone.
    if (child == 0) {
        // As another user: connect and ask for the topic by hand.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", static_cast<const char*>(socketPath.fn_str()));
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        const char topic[] = "IPC_TOPIC";
        // The request is the byte 'C' followed by two texts, each after its four-byte length. The
        // topic has length 9, without its final zero, and the second text is empty.
        const uint32_t length = sizeof topic - 1, empty = 0;
        const char kind = 'C';
        (void)!write(s, &kind, 1);
        (void)!write(s, &length, 4);
        (void)!write(s, topic, length);
        (void)!write(s, &empty, 4);
        // Exit code 0 means accepted; a closed connection or an answer other than 1 gives 1.
        char answer = 0;
        _exit(read(s, &answer, 1) == 1 && answer == 1 ? 0 : 1);
    }
    int status = 0;
    // The server lives in this process, so waiting must not block: WNOHANG lets the loop go on
    // serving the child.
    olvex::test::PumpWindowsUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 20000);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the server refused the other user";
    EXPECT_EQ(server.GetConnection(), nullptr);
}

TEST(AppIPC, TheSocketLivesInThePrivateTemporaryFolder)
{
    const wxString name = "/tmp/4FB1C19C-1DC6-4550-8535-61B38FE55A24-OVX-someone";
    const wxString path = IpcSocketPathFor(name, wxString());
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.EndsWith("/4FB1C19C-1DC6-4550-8535-61B38FE55A24-OVX-someone")) << path;
    EXPECT_FALSE(path.StartsWith("/tmp/4FB1")) << path;
    // A Unix socket address holds about a hundred bytes of path, so 200 letters cannot fit; the
    // empty result reports that.
    EXPECT_TRUE(IpcSocketPathFor("/tmp/" + wxString('x', 200), wxString()).empty()) << "too long for a socket";
}

TEST(AppIPC, EachDisplayOfAUserHasItsOwnInstance)
{
    // This socket lies outside any TempDir, so the process id keeps test programs running side by
    // side apart.
    const wxString name = wxString::Format("/tmp/4FB1C19C-1DC6-4550-8535-61B38FE55A24-OVX-test%d", int(getpid()));
    const wxString first = IpcSocketPathFor(name, ":0");
    const wxString second = IpcSocketPathFor(name, ":1");
    EXPECT_NE(first, second);
    EXPECT_EQ(first, IpcSocketPathFor(name, ":0"));
    // The display is added after a hyphen with its slashes turned into underscores, so it stays a
    // single file name.
    const wxString wayland = IpcSocketPathFor(name, "/run/user/1000/wayland-0");
    EXPECT_EQ(wayland.AfterLast('/'), name.AfterLast('/') + "-_run_user_1000_wayland-0")
        << "a display path never reaches outside the private folder";

    // A server of display :0 is not found by a start on display :1.
    ovIPCServer server(wxTheApp);
    ASSERT_TRUE(server.Create(first));
    ovIPCClient client;
    EXPECT_EQ(client.MakeConnection("localhost", second, "IPC_TOPIC"), nullptr);
}

}  // namespace
