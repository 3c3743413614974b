// Logins against the loopback servers that tests/net/loopback-servers.sh runs.
#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/regex.h>

#include "Net/NetEvent.h"
#include "Net/NetThreadRequest.h"
#include "accounts/CredentialCache.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/NetTrust.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/StalledSshServer.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/EventPump.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;
using olvex::test::LoopbackAccount;
using olvex::test::LoopbackServers;
using olvex::test::PumpUntil;
using olvex::test::SshdAccount;

namespace {

// A listener that keeps the first bytes a client sends, then hangs up.
class FirstBytesListener {
public:
    FirstBytesListener()
    {
        m_socket = olvex::test::ListenOnLoopback(port);
        m_thread = std::thread([this] {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            timeval timeout{5, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            char buffer[64];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got > 0)
                m_received.assign(buffer, static_cast<size_t>(got));
            ::close(client);
        });
    }
    ~FirstBytesListener()
    {
        Finish();
        ::close(m_socket);
    }

    // Stops listening; what the client sent first.
    std::string Finish()
    {
        if (m_thread.joinable()) {
            ::shutdown(m_socket, SHUT_RDWR);
            m_thread.join();
        }
        return m_received;
    }

    int port = 0;

private:
    int m_socket;
    std::string m_received;
    std::thread m_thread;
};

class NetLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
        certificates = trust / "certificates.pem";
        knownHosts = trust / "known_hosts";
        std::ofstream(certificates) << LoopbackServers::Get().CertificatePins();
        qor::SetNetTrustFiles({wxString::FromUTF8(certificates), wxString::FromUTF8(knownHosts)});
        owner.trustPrompt = [](const qor::TrustQuestionData&) { return true; };
    }

    struct Login {
        bool result = false;
        wxString message;
    };

    // Connects on a network thread of its own, then stops and joins it.
    Login Connect(const qor::NetAccountProperties& account, bool query = false)
    {
        std::unique_ptr<qor::NetThreadFileBased> thread(qor::CreateNetThreadForAccount(
            account, &owner, qor::CreateNetProtocol, wxTHREAD_JOINABLE));
        EXPECT_NE(thread, nullptr);
        thread->Run();
        const int id = query ? 13027 : 13002;
        const size_t before = owner.Events(id).size();
        if (query)
            thread->QueueQueryFeatures("test", "features");
        else
            thread->QueueConnect("test", "connect");
        const bool done = PumpUntil([&] { return owner.Events(id).size() > before; }, 60s);
        thread->Stop();
        thread->Wait();
        olvex::test::PumpFor(1ms);
        EXPECT_TRUE(done);
        if (!done)
            return {};
        const qor::NetEventData& result = *owner.Events(id).back();
        last = result;
        return {result.Result, result.Message};
    }

    // Every line of the protocol log so far.
    wxString Log() const
    {
        wxString text;
        for (const auto& line : owner.logs)
            text << line->Text;
        return text;
    }

    olvex::test::TempDir trust;
    std::string certificates;
    std::string knownHosts;
    olvex::test::NetEventRecorder owner;
    qor::NetEventData last;
};

TEST_F(NetLoginTest, LogsInOnEveryServerWithoutASecretInTheLog)
{
    struct Case {
        const char* name;
        qor::NetAccountProperties account;
        int questions;  // first sight of an SSH host key
    };
    const Case cases[] = {
        {"FTP", LoopbackAccount("FTP", "PORT_FTP"), 0},
        {"explicit FTPS", LoopbackAccount("FTPS - Control Only", "PORT_FTP"), 0},
        {"FTPS with TLS data", LoopbackAccount("FTPS - Control + Data", "PORT_FTPS_DATA"), 0},
        {"implicit FTPS", LoopbackAccount("FTPS - Implicit", "PORT_FTPS_IMPLICIT"), 0},
        {"SFTP by password", LoopbackAccount("SFTP", "PORT_SFTP"), 1},
        {"SFTP by key", SshdAccount(), 1},
    };
    for (const Case& c : cases) {
        const int questions = owner.trustQuestions;
        const Login login = Connect(c.account);
        EXPECT_TRUE(login.result) << c.name << ": " << login.message << " / ";
        EXPECT_EQ(owner.trustQuestions - questions, c.questions) << c.name;
        ASSERT_FALSE(owner.Events(qor::NET_EVENT_CONNECTION).empty());
        EXPECT_TRUE(owner.Events(qor::NET_EVENT_CONNECTION).back()->Result) << c.name;
    }
    // Known hosts are kept and pass silently next time.
    EXPECT_NE(olvex::test::ReadFile(knownHosts).find("127.0.0.1"), std::string::npos);
    const int questions = owner.trustQuestions;
    EXPECT_TRUE(Connect(SshdAccount()).result);
    EXPECT_EQ(owner.trustQuestions, questions);

    const wxString log = Log();
    EXPECT_TRUE(log.Contains("PASS XXXXXXXX"));
    EXPECT_TRUE(log.Contains("USER " + wxString::FromUTF8(LoopbackServers::Get()["FTP_USER"])));
    EXPECT_FALSE(log.Contains(wxString::FromUTF8(LoopbackServers::Get()["FTP_PASSWORD"])));
}

TEST_F(NetLoginTest, EachFailureSaysWhatHappened)
{
    qor::NetAccountProperties unknown = LoopbackAccount("FTP", "PORT_FTP");
    unknown["Server Address"] = "olvex-test.invalid";
    EXPECT_EQ(Connect(unknown).message, "Unable to connect. Please check network connection.");
    for (const char* protocol : {"FTP", "SFTP"}) {
        qor::NetAccountProperties wrong = LoopbackAccount(protocol, std::string(protocol) == "FTP" ? "PORT_FTP" : "PORT_SFTP");
        wrong["Password"] = "not-the-password";
        const wxString message = Connect(wrong).message;
        EXPECT_TRUE(message.StartsWith("Login failed. Please check login credentials.")) << protocol << message;
        // An FTP server's refusal is quoted.
        EXPECT_EQ(message.Contains("(530 "), std::string(protocol) == "FTP") << message;
    }
    EXPECT_FALSE(Log().Contains("not-the-password"));
    // A port that nothing listens on: the listener is gone once it answered.
    int closedPort = 0;
    {
        FirstBytesListener listener;
        closedPort = listener.port;
    }
    qor::NetAccountProperties refused = LoopbackAccount("FTP", "PORT_FTP");
    refused["Port"] = wxString::Format("%d", closedPort);
    const Login login = Connect(refused);
    EXPECT_EQ(login.message, "The server refused the connection.");
    EXPECT_TRUE(Log().Contains(login.message));
}

TEST_F(NetLoginTest, QueryFeaturesListsTheServersFeatures)
{
    const Login login = Connect(LoopbackAccount("FTP", "PORT_FTP"), true);
    EXPECT_TRUE(login.result);
    EXPECT_NE(last.FeatureLines.Index(" MDTM"), wxNOT_FOUND);
    for (const wxString& line : last.FeatureLines)
        EXPECT_FALSE(line.StartsWith("211")) << line;
}

TEST_F(NetLoginTest, AnImplicitTlsPortNeverSeesTheLoginInClear)
{
    FirstBytesListener listener;
    qor::NetAccountProperties account = LoopbackAccount("FTPS - Implicit", "PORT_FTP");
    account["Port"] = wxString::Format("%d", listener.port);
    EXPECT_FALSE(Connect(account).result);
    const std::string received = listener.Finish();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0], '\x16');  // a TLS handshake record
    EXPECT_EQ(received.find("USER"), std::string::npos);
}

// The access bits of `path`.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST_F(NetLoginTest, AnAcceptedCertificateIsPinnedToItsServerOnly)
{
    std::ofstream(certificates, std::ios::trunc).flush();
    owner.trustPrompt = [](const qor::TrustQuestionData& question) {
        EXPECT_TRUE(question.description.Contains("SHA-256"));
        return false;
    };
    const Login declined = Connect(LoopbackAccount("FTPS - Control + Data", "PORT_FTPS_DATA"));
    EXPECT_FALSE(declined.result);
    EXPECT_TRUE(declined.message.StartsWith("The server's certificate is not trusted")) << declined.message;
    EXPECT_TRUE(Log().Contains(declined.message));
    EXPECT_EQ(owner.trustQuestions, 1);
    EXPECT_FALSE(Log().Contains("USER"));

    owner.trustPrompt = [](const qor::TrustQuestionData&) { return true; };
    EXPECT_TRUE(Connect(LoopbackAccount("FTPS - Control + Data", "PORT_FTPS_DATA")).result);
    EXPECT_EQ(owner.trustQuestions, 2);
    const std::string pin =
        "127.0.0.1:" + LoopbackServers::Get()["PORT_FTPS_DATA"] + " " + LoopbackServers::Get()["CERT_SHA256"] + "\n";
    EXPECT_EQ(olvex::test::ReadFile(certificates), pin);
    EXPECT_EQ(ModeOf(certificates), 0600u);
    // The same server again passes silently...
    EXPECT_TRUE(Connect(LoopbackAccount("FTPS - Control + Data", "PORT_FTPS_DATA")).result);
    EXPECT_EQ(owner.trustQuestions, 2);
    // ...but the certificate vouches for no other server, though the same
    // authority signed that one's.
    owner.trustPrompt = [](const qor::TrustQuestionData&) { return false; };
    EXPECT_FALSE(Connect(LoopbackAccount("FTPS - Implicit", "PORT_FTPS_IMPLICIT")).result);
    EXPECT_EQ(owner.trustQuestions, 3);
    EXPECT_EQ(olvex::test::ReadFile(certificates), pin);
}

TEST_F(NetLoginTest, AChangedHostKeyIsRefusedNamingBothKeys)
{
    // The proftpd host key, written down as the key of sshd's port.
    std::ofstream(knownHosts) << LoopbackServers::Get().ProftpdKnownHost("PORT_SSHD") << "\n";
    const Login login = Connect(SshdAccount());
    EXPECT_FALSE(login.result);
    EXPECT_EQ(owner.trustQuestions, 0);
    EXPECT_TRUE(login.message.StartsWith("The server's SSH host key has changed")) << login.message;
    // Both fingerprints as ssh-keygen -l writes them: 32 bytes in 43 base64 digits.
    const wxRegEx fingerprints(
        "Known key \\([^)]+\\): SHA256:[A-Za-z0-9+/]{43}; offered key \\([^)]+\\): SHA256:[A-Za-z0-9+/]{43}$");
    EXPECT_TRUE(fingerprints.Matches(login.message)) << login.message;
    EXPECT_TRUE(Log().Contains(login.message));
    // A new key that the user declines is a refusal of its own.
    std::ofstream(knownHosts, std::ios::trunc).flush();
    owner.trustPrompt = [](const qor::TrustQuestionData&) { return false; };
    EXPECT_TRUE(Connect(SshdAccount()).message.StartsWith("The server's SSH host key was refused"));
    // Forgotten, the key is new again: asked, accepted and kept with its port.
    owner.trustPrompt = [](const qor::TrustQuestionData&) { return true; };
    EXPECT_TRUE(Connect(SshdAccount()).result);
    EXPECT_EQ(owner.trustQuestions, 2);
    const std::string known = "[127.0.0.1]:" + LoopbackServers::Get()["PORT_SSHD"] + " ecdsa-sha2-nistp256 ";
    EXPECT_EQ(olvex::test::ReadFile(knownHosts).rfind(known, 0), 0u);
    EXPECT_EQ(ModeOf(knownHosts), 0600u);
}

// libcurl offers the server only the key type it knows for it: a server that
// now has a key of another type fails the key exchange instead, which must
// still read as a changed key.
TEST_F(NetLoginTest, AHostKeyOfAnotherTypeIsRefusedAsAChangedKey)
{
    std::ofstream(knownHosts) << "[127.0.0.1]:" << LoopbackServers::Get()["PORT_SSHD"]
                              << " ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIG704uS7farb+h/yT/FAL6QIbux1YguJjMwwZEF2Zpjz\n";
    const Login login = Connect(SshdAccount());
    EXPECT_FALSE(login.result);
    EXPECT_EQ(owner.trustQuestions, 0);
    EXPECT_TRUE(login.message.StartsWith("The server's SSH host key has changed")) << login.message;
    EXPECT_TRUE(login.message.Contains("ssh-ed25519") && login.message.Contains("ecdsa-sha2-nistp256"))
        << login.message;
    const wxRegEx fingerprints("SHA256:[A-Za-z0-9+/]{43}; offered key \\([^)]+\\): SHA256:[A-Za-z0-9+/]{43}$");
    EXPECT_TRUE(fingerprints.Matches(login.message)) << login.message;
}

// An IPv6 address takes its brackets wherever it stands beside a port: in
// the URL, the question put to the user and the certificate's pin.
TEST_F(NetLoginTest, AnIpv6ServerIsNamedWithItsBrackets)
{
    std::ofstream(certificates, std::ios::trunc).flush();
    wxString asked;
    owner.trustPrompt = [&](const qor::TrustQuestionData& question) {
        asked = question.server;
        return true;
    };
    qor::NetAccountProperties account = LoopbackAccount("FTPS - Control + Data", "PORT_FTPS_DATA");
    account["Server Address"] = "::ffff:127.0.0.1";
    // The certificate names 127.0.0.1 only: the connection ends at the name
    // check that follows the question.
    Connect(account);
    const std::string server = "[::ffff:127.0.0.1]:" + LoopbackServers::Get()["PORT_FTPS_DATA"];
    EXPECT_EQ(asked, server);
    EXPECT_EQ(olvex::test::ReadFile(certificates), server + " " + LoopbackServers::Get()["CERT_SHA256"] + "\n");
}

TEST_F(NetLoginTest, TypedPasswordsAreCachedAndForgottenWhenTheyFail)
{
    const LoopbackServers& servers = LoopbackServers::Get();
    qor::NetAccountProperties account = LoopbackAccount("FTP", "PORT_FTP");
    account["Password"] = "";
    account["Save Password"] = "false";
    account["Cache Password"] = "true";
    account["Account Name"] = "Login test";
    // A refused password is asked for again, saying why; the user gives up.
    std::vector<wxString> answers = {"wrong", ""};
    std::vector<qor::PasswordEventData> requests;
    wxString typed;
    owner.passwordPrompt = [&](const qor::PasswordEventData& request) {
        EXPECT_FALSE(request.passphrase);
        EXPECT_EQ(request.accountId, account["Account Id"]);
        requests.push_back(request);
        if (requests.size() <= answers.size())
            return answers[requests.size() - 1];
        return typed;
    };
    EXPECT_FALSE(Connect(account).result);
    ASSERT_EQ(owner.passwordRequests, 2);
    EXPECT_TRUE(requests[0].failure.empty());
    EXPECT_TRUE(requests[1].failure.StartsWith("Login failed")) << requests[1].failure;
    const wxString prompt = qor::DescribePasswordRequest(requests[1]);
    for (const wxString& named : {account["Account Name"], account["User Name"], account["Server Address"],
                                  requests[1].failure})
        EXPECT_TRUE(prompt.Contains(named)) << named << " in " << prompt;
    EXPECT_EQ(GetCachedPassword(account["Account Id"]), "");

    // Wrong once, then right: the same attempt logs in.
    answers = {};
    requests.clear();
    typed = "wrong";
    owner.passwordPrompt = [&](const qor::PasswordEventData& request) {
        requests.push_back(request);
        return requests.size() == 1 ? wxString("wrong") : wxString::FromUTF8(servers["FTP_PASSWORD"]);
    };
    EXPECT_TRUE(Connect(account).result);
    EXPECT_EQ(owner.passwordRequests, 4);
    ForgetCachedPassword(account["Account Id"]);
    owner.passwordPrompt = [&](const qor::PasswordEventData&) { return typed; };

    typed = wxString::FromUTF8(servers["FTP_PASSWORD"]);
    EXPECT_TRUE(Connect(account).result);
    EXPECT_EQ(owner.passwordRequests, 5);
    EXPECT_TRUE(Connect(account).result);  // from the cache
    EXPECT_EQ(owner.passwordRequests, 5);

    // A cancelled prompt ends the attempt without a connection notice.
    ForgetCachedPassword(account["Account Id"]);
    typed = "";
    const size_t notices = owner.Events(qor::NET_EVENT_CONNECTION).size();
    EXPECT_FALSE(Connect(account).result);
    EXPECT_EQ(owner.passwordRequests, 6);
    EXPECT_EQ(owner.Events(qor::NET_EVENT_CONNECTION).size(), notices);
    EXPECT_FALSE(Log().Contains(wxString::FromUTF8(servers["FTP_PASSWORD"])));
}

TEST_F(NetLoginTest, StopAnswersAPendingPasswordRequest)
{
    qor::NetAccountProperties account = LoopbackAccount("FTP", "PORT_FTP");
    account["Password"] = "";
    std::unique_ptr<qor::NetThreadFileBased> thread(
        qor::CreateNetThreadForAccount(account, &owner, qor::CreateNetProtocol, wxTHREAD_JOINABLE));
    thread->Run();
    thread->QueueConnect("test", "waits");
    ASSERT_TRUE(PumpUntil([&] { return owner.passwordRequests == 1; }));
    thread->Stop();
    thread->Wait();
    olvex::test::PumpFor(1ms);
    EXPECT_TRUE(owner.Events(qor::NET_EVENT_CONNECTION).empty());
    // An answer that comes too late finds nobody waiting and touches nothing.
    EXPECT_FALSE(qor::AnswerThreadRequest<qor::PasswordEventData>(
        owner.lastPasswordRequest, [](qor::PasswordEventData& request) { request.answer = "late"; }));
}

// A login that a server holds in the key exchange ends when its thread is
// stopped: it is not reported as made, and the connection is closed. The
// SSH session is freed in the middle of its key exchange
// (tests/support/SshHandshakeLeakScope.cpp says what of it the library keeps).
TEST_F(NetLoginTest, StopEndsALoginHeldInTheKeyExchange)
{
    olvex::test::StalledSshServer server;
    qor::NetAccountProperties account = LoopbackAccount("SFTP", "PORT_SFTP");
    account["Port"] = wxString::Format("%d", server.Port());
    std::unique_ptr<qor::NetThreadFileBased> thread(
        qor::CreateNetThreadForAccount(account, &owner, qor::CreateNetProtocol, wxTHREAD_JOINABLE));
    thread->Run();
    thread->QueueConnect("test", "held");
    ASSERT_TRUE(PumpUntil([&] { return server.KeyExchangeWaits(); }));
    thread->Stop();
    thread->Wait();
    olvex::test::PumpFor(1ms);
    for (const auto& notice : owner.Events(qor::NET_EVENT_CONNECTION))
        EXPECT_FALSE(notice->Result) << notice->Message;
    EXPECT_TRUE(PumpUntil([&] { return server.HungUp(); }));
}

}  // namespace
