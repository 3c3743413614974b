/*
 * Checks the curl-based protocol class without a network by swapping its easy handle for one that
 * stores each option and returns a preset result from Perform. A test builds an account from a few
 * changed settings, connects, and reads from the shared record which options were set and how
 * often a request was performed. Other tests call the debug, header and progress callbacks
 * directly, as libcurl would during a transfer. Events and log messages are posted to a recorder,
 * so a test has to pump the event loop before it looks at them. The secrets test runs the same
 * fake through a real network thread to cover prompting and caching.
 */
#include "protocols/NetProtocolCurl.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "accounts/CredentialCache.h"
#include "protocols/NetProtocolLog.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/NetThreadCommand.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/EventPump.h"

using namespace std::chrono_literals;

namespace {

// What a connection set on its easy handle, the last value of each option.
struct EasyRecord {
    // The variant keeps the type an option was set with. Number and Text throw if the option is
    // absent or was set with another type, so a test that is not sure an option was set asks Has
    // first.
    std::map<CURLoption, std::variant<long, std::string, void*>> options;
    int performs = 0;
    // Returned by each Perform. A test that wants a failed connection sets it before calling
    // Connect.
    CURLcode answer = CURLE_OK;

    bool Has(CURLoption option) const { return options.count(option) != 0; }
    long Number(CURLoption option) const { return std::get<long>(options.at(option)); }
    std::string Text(CURLoption option) const { return std::get<std::string>(options.at(option)); }
};

class RecordingEasy : public qor::CurlEasy {
public:
    // The record is shared with the protocol and the test, so what was set can still be read after
    // the connection and its easy handle are gone.
    explicit RecordingEasy(std::shared_ptr<EasyRecord> record) : m_record(std::move(record)) {}

    CURLcode SetOption(CURLoption option, long value) override { return Keep(option, value); }
    CURLcode SetOption(CURLoption option, const std::string& text) override { return Keep(option, text); }
    CURLcode SetOption(CURLoption option, void* pointer) override { return Keep(option, pointer); }
    CURLcode Perform() override
    {
        ++m_record->performs;
        return m_record->answer;
    }
    long GetResponseCode() override { return 0; }

private:
    // The three overloads pass exactly a long, a string or a pointer, and each matches one
    // alternative of the variant. Setting an option twice keeps the later value, as on a real
    // handle.
    template <class Value>
    CURLcode Keep(CURLoption option, const Value& value)
    {
        m_record->options[option] = value;
        return CURLE_OK;
    }

    std::shared_ptr<EasyRecord> m_record;
};

class RecordingProtocol : public qor::NetProtocolCurl {
public:
    RecordingProtocol(const qor::NetAccountProperties& properties, wxEvtHandler* owner)
        : NetProtocolCurl(properties, owner)
    {
    }

    // Tests hold references to the pointed-to object, and the secrets test replaces the pointer so
    // that several protocols in turn write to one record.
    std::shared_ptr<EasyRecord> record = std::make_shared<EasyRecord>();
    using NetProtocolCurl::m_commandCode;

protected:
    // Starts a new handle with no options but carries over the perform count and the preset
    // answer. The record is assigned in place rather than replaced, so references that tests took
    // before a reconnect stay valid and show the new handle's options. Without the reset, an
    // option left from an earlier connection could hide that the new one failed to set it.
    std::unique_ptr<qor::CurlEasy> NewEasy() override
    {
        *record = EasyRecord{{}, record->performs, record->answer};
        return std::make_unique<RecordingEasy>(record);
    }
};

// Lays the changes over the common test account. Since emplace does not overwrite, port 2121 is
// filled in only when the account has no "Port" yet.
qor::NetAccountProperties Account(std::initializer_list<std::pair<const wxString, wxString>> changes)
{
    qor::NetAccountProperties account = olvex::test::TestAccount("curl-test", "user", "secret", changes);
    account.emplace("Port", "2121");
    return account;
}

TEST(NetProtocolCurlOptionsTest, PlainFtpConnection)
{
    olvex::test::NetEventRecorder owner;
    RecordingProtocol protocol(Account({{"Passive Mode", "false"}, {"CWD Method", "1"}}), &owner);
    ASSERT_TRUE(protocol.Connect());
    // This reference is used again after the reconnect below, which works because NewEasy refills
    // the same object.
    const EasyRecord& record = *protocol.record;
    EXPECT_EQ(record.Text(CURLOPT_URL), "ftp://127.0.0.1:2121/");
    EXPECT_EQ(record.Text(CURLOPT_USERNAME), "user");
    EXPECT_EQ(record.Text(CURLOPT_PASSWORD), "secret");
    // For libcurl, "-" means active mode using the local address of the control connection; it
    // follows from "Passive Mode" being "false".
    EXPECT_EQ(record.Text(CURLOPT_FTPPORT), "-");
    EXPECT_EQ(record.Number(CURLOPT_FTP_FILEMETHOD), CURLFTPMETHOD_SINGLECWD);
    // Connections run on network threads, where libcurl must not use signals for its time-outs.
    EXPECT_EQ(record.Number(CURLOPT_NOSIGNAL), 1);
    // libcurl calls the debug callback, which feeds the log, only while verbose is on.
    EXPECT_EQ(record.Number(CURLOPT_VERBOSE), 1);
    // Every stall ends: time-outs from the settings, about half a minute each.
    EXPECT_EQ(record.Number(CURLOPT_CONNECTTIMEOUT), 30);
    EXPECT_EQ(record.Number(CURLOPT_SERVER_RESPONSE_TIMEOUT), 30);
    // Limit and time work together: a transfer that stays below 1 byte per second for 30 seconds
    // is given up.
    EXPECT_EQ(record.Number(CURLOPT_LOW_SPEED_LIMIT), 1);
    EXPECT_EQ(record.Number(CURLOPT_LOW_SPEED_TIME), 30);
    EXPECT_FALSE(record.Has(CURLOPT_USE_SSL));
    EXPECT_FALSE(record.Has(CURLOPT_PROXY));
    EXPECT_FALSE(record.Has(CURLOPT_TRANSFERTEXT));

    // An open connection is reused; after Disconnect everything is set anew.
    ASSERT_TRUE(protocol.Connect());
    EXPECT_EQ(record.performs, 1);
    // Of the three Connect calls, the second finds the connection open and performs nothing, so
    // the count goes 1, 1, 2. It counts across handles because NewEasy keeps it.
    protocol.Disconnect();
    ASSERT_TRUE(protocol.Connect());
    EXPECT_EQ(record.performs, 2);
    EXPECT_EQ(record.Text(CURLOPT_URL), "ftp://127.0.0.1:2121/");
    olvex::test::PumpUntil([&] { return owner.Events(qor::NET_EVENT_CONNECTION).size() == 2; });
    EXPECT_TRUE(owner.Events(qor::NET_EVENT_CONNECTION).back()->Result);
}

TEST(NetProtocolCurlOptionsTest, TlsIsVerifiedAndImplicitTlsSpeaksItFromTheFirstByte)
{
    struct Case {
        const char* protocol;
        long useSsl;
        const char* url;
    };
    for (const Case& c : {Case{"FTPS - Control Only", CURLUSESSL_CONTROL, "ftp://127.0.0.1:2121/pub/"},
                          Case{"FTPS - Control + Data", CURLUSESSL_ALL, "ftp://127.0.0.1:2121/pub/"},
                          Case{"FTPS - Implicit", CURLUSESSL_ALL, "ftps://127.0.0.1:2121/pub/"}}) {
        RecordingProtocol protocol(Account({{"Protocol", c.protocol},
                                            {"Account Type", "AccountTypeFTPS"},
                                            {"Initial Directory", "/pub"},
                                            {"SSL Authentication Type", "AuthenticationTypePublicKey"},
                                            {"SSL Certificate Path", "/no/such/certificate.pem"}}),
                                   nullptr);
        // A certificate path that does not exist does not make Connect fail; the option for it is
        // just left out, as checked below.
        ASSERT_TRUE(protocol.Connect()) << c.protocol;
        const EasyRecord& record = *protocol.record;
        EXPECT_EQ(record.Number(CURLOPT_USE_SSL), c.useSsl) << c.protocol;
        EXPECT_EQ(record.Text(CURLOPT_URL), c.url) << c.protocol;
        EXPECT_EQ(record.Number(CURLOPT_SSL_VERIFYPEER), 1);
        // In libcurl, 2 demands that the certificate match the host name, which the peer check
        // alone does not cover.
        EXPECT_EQ(record.Number(CURLOPT_SSL_VERIFYHOST), 2);
        EXPECT_TRUE(record.Has(CURLOPT_SSL_CTX_FUNCTION));
        EXPECT_FALSE(record.Has(CURLOPT_SSLCERT));    // the file is missing
        EXPECT_FALSE(record.Has(CURLOPT_PASSWORD));   // a certificate login wants none
        // The shown URL keeps the plain form.
        EXPECT_EQ(protocol.BuildUrl("h", 990, "/a", false), "ftp://h:990/a");
    }
}

TEST(NetProtocolCurlOptionsTest, SftpKnownHostsKeysAndStartFolder)
{
    RecordingProtocol protocol(Account({{"Protocol", "SFTP"},
                                        {"Account Type", "AccountTypeSFTP"},
                                        {"SSH Authentication Type", "AuthenticationTypePublicKey"},
                                        {"SSH Private Key Path", "/keys/id"}}),
                               nullptr);
    ASSERT_TRUE(protocol.Connect());
    const EasyRecord& record = *protocol.record;
    // With no initial directory set, an SFTP session starts in "/~/", which libcurl resolves to
    // the user's home folder.
    EXPECT_EQ(record.Text(CURLOPT_URL), "sftp://127.0.0.1:2121/~/");
    EXPECT_EQ(protocol.GetCurrentFolder(), "/~/");
    EXPECT_EQ(record.Number(CURLOPT_SSH_AUTH_TYPES), CURLSSH_AUTH_PUBLICKEY);
    EXPECT_EQ(record.Text(CURLOPT_SSH_PRIVATE_KEYFILE), "/keys/id");
    EXPECT_TRUE(record.Has(CURLOPT_SSH_KNOWNHOSTS));
    // libcurl calls the key function with the outcome of the known-hosts lookup, so both options
    // are needed for the host key to be judged.
    EXPECT_TRUE(record.Has(CURLOPT_SSH_KEYFUNCTION));
    EXPECT_FALSE(record.Has(CURLOPT_PASSWORD));
    EXPECT_FALSE(record.Has(CURLOPT_FTP_FILEMETHOD));
    EXPECT_FALSE(record.Has(CURLOPT_FTPPORT));
}

TEST(NetProtocolCurlOptionsTest, Proxies)
{
    struct Case {
        const char* type;
        bool connects;
        bool proxySet;
        long curlType;
    };
    // A supported type sets the proxy options. The Windows type connects without any of them, and
    // the last two types are refused before a request is performed, hence the count of 0 further
    // down. The 0 given as curlType for the last three rows is a filler that is not compared,
    // since the check runs only when proxySet is true.
    for (const Case& c : {Case{"SOCKS5", true, true, CURLPROXY_SOCKS5}, Case{"HTTP", true, true, CURLPROXY_HTTP},
                          Case{"Windows (Internet Explorer)", true, false, 0}, Case{"Relay", false, false, 0},
                          Case{"FTP OPEN", false, false, 0}}) {
        RecordingProtocol protocol(Account({{"Use Proxy", "true"},
                                            {"Proxy Type", c.type},
                                            {"Proxy Server Address", "127.0.0.1"},
                                            {"Proxy Port", "1080"},
                                            {"Proxy User", "pu"},
                                            {"Proxy Password", "pp"}}),
                                   nullptr);
        EXPECT_EQ(protocol.Connect(), c.connects) << c.type;
        const EasyRecord& record = *protocol.record;
        EXPECT_EQ(record.Has(CURLOPT_PROXY), c.proxySet) << c.type;
        if (c.proxySet) {
            EXPECT_EQ(record.Number(CURLOPT_PROXYTYPE), c.curlType);
            EXPECT_EQ(record.Number(CURLOPT_PROXYPORT), 1080);
            EXPECT_EQ(record.Text(CURLOPT_PROXYPASSWORD), "pp");
        }
        if (!c.connects) {
            EXPECT_EQ(protocol.GetLastError(), "Unsupported proxy type.");
            EXPECT_EQ(record.performs, 0);
        }
    }
}

TEST(NetProtocolCurlOptionsTest, FailedConnectionsSayWhy)
{
    olvex::test::NetEventRecorder owner;
    // std::pair deduces const char* for the messages, so literals of different lengths still give
    // one element type for the list. All five protocols post to the same recorder in this order,
    // which is why event 0 below belongs to the name lookup failure.
    for (const auto& [code, message] : {std::pair{CURLE_COULDNT_RESOLVE_HOST, "Unable to connect. Please check network connection."},
                                        std::pair{CURLE_LOGIN_DENIED, "Login failed. Please check login credentials."},
                                        std::pair{CURLE_COULDNT_CONNECT, "The server refused the connection."},
                                        std::pair{CURLE_OPERATION_TIMEDOUT, "The server did not answer in time."},
                                        std::pair{CURLE_PEER_FAILED_VERIFICATION, "The server's certificate is not trusted."}}) {
        RecordingProtocol protocol(Account({}), &owner);
        // Set ahead of Connect, and it survives the creation of the handle because NewEasy copies
        // the answer across.
        protocol.record->answer = code;
        EXPECT_FALSE(protocol.Connect());
        EXPECT_EQ(protocol.GetLastError(), message);
    }
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return owner.Events(qor::NET_EVENT_CONNECTION).size() == 5; }));
    EXPECT_FALSE(owner.Events(qor::NET_EVENT_CONNECTION)[0]->Result);
    EXPECT_EQ(owner.Events(qor::NET_EVENT_CONNECTION)[0]->Message, "Unable to connect. Please check network connection.");
}

// SSH carries user names and passwords as UTF-8; an FTP login takes them in
// the 8-bit code page, and one that cannot carry them is not tried at all.
TEST(NetProtocolCurlOptionsTest, LoginTextsGoInTheEncodingTheirProtocolCarries)
{
    // A hex escape takes in every hex digit that follows it. The letters after the escapes here
    // are not hex digits; a letter from a to f in such a place would need the literal to be split.
    const wxString fits = wxString::FromUTF8("p\xc3\xa4ssw\xc3\xb6rd\xe2\x82\xac");  // "pässwörd€"
    const wxString beyond = wxString::FromUTF8("\xc5\x91z");                          // "őz"
    // The FTP row expects one byte for each character: ä is E4, ö is F6 and € is 80, where UTF-8
    // takes two bytes for each of the first two and three for the last. The letter ő has no place
    // in that code page, so adding it to the password, or using it in the user name, must end in a
    // refusal that names the right field.
    const struct {
        const char* protocol;
        wxString user;
        wxString password;
        const char* userBytes;      // null: nothing may be sent
        const char* passwordBytes;
        const char* refused;        // the text named by the refusal
    } cases[] = {
        {"SFTP", beyond, fits + beyond, "\xc5\x91z", "p\xc3\xa4ssw\xc3\xb6rd\xe2\x82\xac\xc5\x91z", nullptr},
        {"FTP", "user", fits, "user", "p\xe4ssw\xf6rd\x80", nullptr},
        {"FTP", "user", fits + beyond, nullptr, nullptr, "password"},
        {"FTPS - Control Only", beyond, fits, nullptr, nullptr, "user name"},
    };
    olvex::test::NetEventRecorder owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + c.user.utf8_string());
        RecordingProtocol protocol(Account({{"Protocol", c.protocol}, {"User Name", c.user}, {"Password", c.password}}),
                                   &owner);
        if (c.userBytes == nullptr) {
            EXPECT_FALSE(protocol.Connect());
            // No request was performed, so the refusal comes before anything could reach the
            // server.
            EXPECT_EQ(protocol.record->performs, 0);
            EXPECT_TRUE(protocol.GetLastError().Contains(wxString("the ") + c.refused + " holds characters"))
                << protocol.GetLastError();
            continue;
        }
        ASSERT_TRUE(protocol.Connect());
        EXPECT_EQ(protocol.record->Text(CURLOPT_USERNAME), c.userBytes);
        EXPECT_EQ(protocol.record->Text(CURLOPT_PASSWORD), c.passwordBytes);
    }
}

// A LIST filter goes in the same code page: one it cannot carry is refused,
// not sent with its characters replaced.
TEST(NetProtocolCurlOptionsTest, ListFiltersBeyondTheCodePageAreRefused)
{
    const wxString beyond = wxString::FromUTF8("-al \xc5\x91");  // "-al ő"
    // One row puts the unsuitable text in the account and the other in the argument of List, so
    // both sources of the filter are covered.
    const struct {
        const char* where;
        wxString accountFilter;
        wxString argument;
    } cases[] = {{"account's filter", beyond, wxString()}, {"filter argument", "-al", beyond}};
    olvex::test::NetEventRecorder owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        RecordingProtocol protocol(Account({{"FTP LIST Filter", c.accountFilter}}), &owner);
        // Even the account whose own filter cannot be encoded connects, because the filter is
        // first checked when a listing is asked for.
        ASSERT_TRUE(protocol.Connect());
        // Connecting has already performed once, so the test compares with this count instead of
        // with zero.
        const int performs = protocol.record->performs;
        EXPECT_FALSE(protocol.List("/", c.argument, false));
        EXPECT_EQ(protocol.record->performs, performs);
        EXPECT_TRUE(protocol.GetLastError().Contains("the LIST filter holds characters")) << protocol.GetLastError();
    }
}

// Secrets asked on a network thread: a typed passphrase is cached even when
// passwords are not, and a login that fails after a typed secret forgets the
// account's cached password and passphrase both.
TEST(NetProtocolCurlSecretsTest, TypedPassphrasesAreCachedAndForgottenWithAFailedLogin)
{
    auto record = std::make_shared<EasyRecord>();
    // Each connect below makes a new protocol on a new thread. Handing all of them the same record
    // lets an answer set between two connects reach the next one, and keeps the options readable
    // after the thread has gone.
    const qor::NetProtocolMaker maker = [record](const qor::NetAccountProperties& properties, wxEvtHandler* owner) {
        auto* protocol = new RecordingProtocol(properties, owner);
        protocol->record = record;
        return static_cast<qor::NetProtocol*>(protocol);
    };
    const qor::NetAccountProperties account = Account({{"Account Id", "passphrase-test"},
                                                       {"Protocol", "SFTP"},
                                                       {"Account Type", "AccountTypeSFTP"},
                                                       {"SSH Authentication Type", "AuthenticationTypePublicKey"},
                                                       {"SSH Private Key Path", "/keys/id"},
                                                       {"SSH Key Requires Passphrase", "true"}});
    olvex::test::NetEventRecorder owner;
    // Asked again after a refused login, the user gives up.
    owner.passwordPrompt = [](const qor::PasswordEventData& request) {
        EXPECT_TRUE(request.passphrase);
        return request.failure.empty() ? wxString("typed phrase") : wxString();
    };
    auto connect = [&] {
        std::unique_ptr<qor::NetThreadFileBased> thread(
            qor::CreateNetThreadForAccount(account, &owner, maker, wxTHREAD_JOINABLE));
        thread->Run();
        // The recorder gathers events over all the connects, so the wait is for one more than
        // before. The count is taken before the request is queued; taken afterwards, it might
        // already include the answer.
        const size_t before = owner.Events(13002).size();
        thread->QueueConnect("test", "connect");
        EXPECT_TRUE(olvex::test::PumpUntil([&] { return owner.Events(13002).size() > before; }));
        thread->Stop();
        // A joinable wxThread has to be waited for before it is deleted, which happens when the
        // unique_ptr leaves this scope.
        thread->Wait();
        return owner.Events(13002).back()->Result;
    };

    EXPECT_TRUE(connect());
    EXPECT_EQ(owner.passwordRequests, 1);
    EXPECT_EQ(record->Text(CURLOPT_KEYPASSWD), "typed phrase");
    EXPECT_FALSE(record->Has(CURLOPT_PASSWORD));
    EXPECT_EQ(GetCachedPassphrase("passphrase-test"), "typed phrase");
    EXPECT_TRUE(connect());  // from the cache
    EXPECT_EQ(owner.passwordRequests, 1);

    // A failure with the cached passphrase keeps the caches.
    CachePassword("passphrase-test", "cached password");
    record->answer = CURLE_LOGIN_DENIED;
    EXPECT_FALSE(connect());
    EXPECT_EQ(GetCachedPassphrase("passphrase-test"), "typed phrase");

    // A failure after typing forgets both, and asks once more.
    ForgetCachedPassphrase("passphrase-test");
    EXPECT_FALSE(connect());
    EXPECT_EQ(owner.passwordRequests, 3);
    EXPECT_EQ(GetCachedPassphrase("passphrase-test"), "");
    EXPECT_EQ(GetCachedPassword("passphrase-test"), "");
}

TEST(NetProtocolLogTest, SecretsAreMaskedLineByLine)
{
    // A line with upper-case PASS anywhere in it is replaced as a whole, so even the reply code
    // 230 goes, while its line end and the neighbouring lines stay. Authorization headers match in
    // either case and keep their name.
    const std::pair<const char*, const char*> table[] = {
        {"PASS hunter2\r\n", "PASS XXXXXXXX\r\n"},
        {"230 PASSWORD ACCEPTED\r\n", "PASS XXXXXXXX\r\n"},
        {"USER bob\r\nPASS hunter2\r\n", "USER bob\r\nPASS XXXXXXXX\r\n"},
        {"331 Pass required for bob\r\n", "331 Pass required for bob\r\n"},
        {"pass hunter2", "pass hunter2"},
        {"Authorization: Basic Ym9iOmh1bnRlcjI=\r\n", "Authorization: ***\r\n"},
        {"proxy-authorization: Basic Ym9iOmh1bnRlcjI=\r\n", "proxy-authorization: ***\r\n"},
        {"CWD /PASSAGE", "PASS XXXXXXXX"},
        {"", ""},
    };
    for (const auto& [text, logged] : table)
        EXPECT_EQ(qor::MaskSecretsForLog(text), logged) << text;
}

TEST(NetProtocolLogTest, ChunksAreLoggedByWholeLinesWithTheCommandsSent)
{
    olvex::test::NetEventRecorder owner;
    RecordingProtocol protocol(Account({}), &owner);
    // The password is split across two chunks. The first yields only the USER line, and "PASS hun"
    // has to wait for the rest, since "ter2" logged by itself would no longer be recognised as
    // part of a password.
    const std::string first = "USER bob\r\nPASS hun";
    const std::string second = "ter2\r\n";
    protocol.OnDebugInfo(CURLINFO_HEADER_OUT, first.data(), first.size());
    protocol.OnDebugInfo(CURLINFO_HEADER_OUT, second.data(), second.size());
    // The same reply is passed to both callbacks but must be logged once: USER, PASS, this reply
    // and the next make the four messages awaited below.
    const std::string reply = "230 Logged in\r\n";
    protocol.OnDebugInfo(CURLINFO_HEADER_IN, reply.data(), reply.size());  // FTP replies come by the header callback
    protocol.OnHeaderLine(reply.data(), reply.size());
    // The single byte E9 is é in Latin-1 but not valid UTF-8. It must still show up as é rather
    // than be lost.
    const std::string latin1 = "257 \"/caf\xe9\"\r\n";
    protocol.OnHeaderLine(latin1.data(), latin1.size());
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return owner.logs.size() == 4; }));
    EXPECT_EQ(owner.logs[0]->Text, "USER bob\r\n");
    EXPECT_EQ(owner.logs[0]->Kind, qor::NET_LOG_HEADER_OUT);
    EXPECT_EQ(owner.logs[1]->Text, "PASS XXXXXXXX\r\n");
    EXPECT_EQ(owner.logs[2]->Text, "230 Logged in\r\n");
    EXPECT_EQ(owner.logs[2]->Kind, qor::NET_LOG_TEXT);
    EXPECT_EQ(owner.logs[3]->Text, wxString::FromUTF8("257 \"/caf\xc3\xa9\"\r\n"));
}

TEST(NetProtocolLogTest, TransferDataIsNeverLoggedAndLongLinesAreCut)
{
    olvex::test::NetEventRecorder owner;
    RecordingProtocol protocol(Account({}), &owner);
    protocol.m_commandCode = qor::NET_CMD_CHANGE_DIR;  // a listing, whose text FTP once logged
    const std::string data = "-rw-r--r-- 1 u g 5 Mar  5  2021 private.txt\r\n";
    protocol.OnDebugInfo(CURLINFO_DATA_IN, data.data(), data.size());
    protocol.OnDebugInfo(CURLINFO_DATA_OUT, data.data(), data.size());
    // The line is cut after 1024 characters, that is the 5 of "CWD /" and 1019 letters, followed
    // by "..." and the original line end.
    const std::string command = "CWD /" + std::string(5000, 'a') + "\r\n";
    protocol.OnDebugInfo(CURLINFO_HEADER_OUT, command.data(), command.size());
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return owner.logs.size() == 1; }));
    // Allows a moment for any unwanted message to arrive, so that the count is checked again after
    // the first one was seen.
    olvex::test::PumpFor(1ms);
    ASSERT_EQ(owner.logs.size(), 1u);
    EXPECT_EQ(owner.logs[0]->Text, "CWD /" + std::string(1019, 'a') + "...\r\n");
}

class ProgressTest : public ::testing::Test {
protected:
    // Declared before the protocol, which receives its address: members are built in this order
    // and destroyed in reverse, so the recorder outlives the protocol.
    olvex::test::NetEventRecorder owner;
    RecordingProtocol protocol{Account({}), &owner};
};

TEST_F(ProgressTest, AMillionBytesGiveAtMostAThousandReportsAndNeverTheEnd)
{
    protocol.m_commandCode = qor::NET_CMD_DOWNLOAD;
    EXPECT_EQ(protocol.ProgressFunction(0, 0, 0, 0), 0);  // no total yet: nothing to report
    // Calls come every 250 bytes, but a new report needs a step of at least a thousandth of the
    // total, here 1000 bytes. Reports can thus fall at 0, 1000 and so on up to 999000, which makes
    // 1000 at most. The call at 1000000 gives none.
    for (int done = 0; done <= 1000000; done += 250)
        ASSERT_EQ(protocol.ProgressFunction(1000000, done, 0, 0), 0);
    olvex::test::PumpFor(10ms);
    const auto reports = owner.Events(qor::NET_EVENT_PROGRESS);
    ASSERT_FALSE(reports.empty());
    EXPECT_LE(reports.size(), 1000u);
    EXPECT_EQ(reports.front()->BytesDone, 0);
    EXPECT_EQ(reports.front()->BytesTotal, 1000000);
    EXPECT_LT(reports.back()->BytesDone, 1000000);
    EXPECT_TRUE(reports.back()->Result);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i]->BytesDone - reports[i - 1]->BytesDone, 1000);
}

TEST_F(ProgressTest, ACancelAbortsAListingAtTheNextCallWithoutAReport)
{
    // A listing posts no progress at all, so the recorder stays empty even for the call made
    // before the cancel.
    protocol.m_commandCode = qor::NET_CMD_CHANGE_DIR;
    EXPECT_EQ(protocol.ProgressFunction(500, 100, 0, 0), 0);
    protocol.SetAbortRequested(true);
    // A non-zero return from the progress callback makes libcurl abort the transfer.
    EXPECT_EQ(protocol.ProgressFunction(500, 200, 0, 0), 1);
    EXPECT_TRUE(protocol.IsCancelled());
    olvex::test::PumpFor(10ms);
    EXPECT_TRUE(owner.Events(qor::NET_EVENT_PROGRESS).empty());
}

TEST_F(ProgressTest, TransferNoticesCarryTheOutcome)
{
    protocol.m_commandCode = qor::NET_CMD_UPLOAD;
    // Set before the start notice on purpose: that notice must still have an empty message, and
    // only the finishing one carries the error.
    protocol.SetErrorMessage("upload refused");
    protocol.PostTransferStarted();
    protocol.PostTransferFinished(false);
    ASSERT_TRUE(owner.WaitForEvents(2));
    EXPECT_EQ(owner.Ids(), (std::vector<int>{qor::NET_EVENT_TRANSFER_QUEUED, qor::NET_EVENT_TRANSFER_FINISHED}));
    const qor::NetEventData& finished = *owner.events[1].data;
    EXPECT_EQ(finished.CommandCode, qor::NET_CMD_UPLOAD);
    EXPECT_EQ(finished.AccountId, "curl-test");
    EXPECT_FALSE(finished.Result);
    EXPECT_EQ(finished.Message, "upload refused");
    EXPECT_EQ(owner.events[0].data->Message, "");
}

}  // namespace
