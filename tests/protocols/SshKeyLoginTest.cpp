// SFTP logins through libcurl against a loopback OpenSSH server, with PuTTY
// keys converted in memory by the program's definition of libssh2's login
// from key files, and a PEM key passed on to libssh2 unchanged; and its
// listing of names that hold line breaks, through the program's definition
// of libssh2's directory read.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <vector>
#include <memory>
#include <sstream>
#include <string>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "LoopbackSshServer.h"
#include "protocols/SftpNameHook.h"
#include "tests/support/TempDir.h"

namespace {

std::string KeyPath(const std::string& name)
{
    return std::string(OLVEX_TEST_DATA_DIR) + "/protocols/keys/" + name;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Login {
    CURLcode result;
    std::string log;  // libcurl's verbose text
};

int CollectText(CURL*, curl_infotype type, char* data, size_t size, void* log)
{
    if (type == CURLINFO_TEXT)
        static_cast<std::string*>(log)->append(data, size);
    return 0;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t Collect(char* data, size_t size, size_t count, void* text)
{
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

class SshKeyLoginTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s_server = new LoopbackSshServer(ReadFile(KeyPath("rsa.pub")) + ReadFile(KeyPath("dsa.pub")) +
                                         ReadFile(KeyPath("pem.pub")));
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
        curl_global_cleanup();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_server->IsRunning()) << s_server->Error();
    }

    // Lists the home folder over SFTP with public-key login only.
    static Login LogIn(const std::string& keyFile, const char* passphrase, const char* publicKeyFile = nullptr)
    {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        Login login{CURLE_OK, {}};
        const std::string url = "sftp://127.0.0.1:" + std::to_string(s_server->Port()) + "/~/";
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, getpwuid(geteuid())->pw_name);
        curl_easy_setopt(curl.get(), CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(curl.get(), CURLOPT_SSH_PRIVATE_KEYFILE, keyFile.c_str());
        if (passphrase)
            curl_easy_setopt(curl.get(), CURLOPT_KEYPASSWD, passphrase);
        if (publicKeyFile)
            curl_easy_setopt(curl.get(), CURLOPT_SSH_PUBLIC_KEYFILE, publicKeyFile);
        curl_easy_setopt(curl.get(), CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(curl.get(), CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_DEBUGFUNCTION, CollectText);
        curl_easy_setopt(curl.get(), CURLOPT_DEBUGDATA, &login.log);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
        login.result = curl_easy_perform(curl.get());
        return login;
    }

    static LoopbackSshServer* s_server;
};

LoopbackSshServer* SshKeyLoginTest::s_server = nullptr;

TEST_F(SshKeyLoginTest, PuttyKeysLogIn)
{
    struct Case {
        const char* file;
        const char* passphrase;
    } cases[] = {{"rsa-plain.ppk", nullptr},
                 {"rsa-encrypted.ppk", "correct horse"},
                 {"dsa-plain.ppk", nullptr},
                 {"dsa-encrypted.ppk", "correct horse"},
                 {"rsa-plain.ppk", "a passphrase the key does not need"}};
    for (const Case& c : cases) {
        const Login login = LogIn(KeyPath(c.file), c.passphrase);
        EXPECT_EQ(login.result, CURLE_OK) << c.file << "\n" << login.log;
    }
    // The public key of a PuTTY file comes from the file itself; a public-key
    // file given beside it is never read.
    const Login login = LogIn(KeyPath("rsa-plain.ppk"), nullptr, "/nonexistent/key.pub");
    EXPECT_EQ(login.result, CURLE_OK) << login.log;
}

TEST_F(SshKeyLoginTest, PemKeyLogsInThroughTheLibrary)
{
    const Login login = LogIn(KeyPath("rsa.pem"), nullptr);
    EXPECT_EQ(login.result, CURLE_OK) << login.log;
}

TEST_F(SshKeyLoginTest, KeysThatDoNotLoadFailBeforeAnyKeyIsOffered)
{
    struct Case {
        const char* file;
        const char* passphrase;
    } cases[] = {{"rsa-encrypted.ppk", "wrong"}, {"dsa-encrypted.ppk", nullptr}, {"rsa-version3.ppk", nullptr}};
    for (const Case& c : cases) {
        const size_t logged = s_server->Log().size();
        const Login login = LogIn(KeyPath(c.file), c.passphrase);
        EXPECT_EQ(login.result, CURLE_LOGIN_DENIED) << c.file;
        EXPECT_NE(login.log.find("Unable to load putty formatted public key."), std::string::npos)
            << c.file << "\n" << login.log;
        EXPECT_EQ(s_server->Log().substr(logged).find("method publickey"), std::string::npos) << c.file;
    }
}

// The server's long line of each entry would end at a name's line break,
// and libcurl appends a link's target to it: the directory read keeps every
// entry as the server sent it, whatever its name ends with.
TEST_F(SshKeyLoginTest, TheDirectoryReadKeepsEveryEntryWhole)
{
    olvex::test::TempDir folder;
    const std::vector<std::string> files{"a\nb.txt", "c\rd.txt", "notes.txt\r", "tail.txt\n", "plain.txt"};
    for (const std::string& name : files)
        folder.WriteFile(name, "needle");
    ASSERT_EQ(::symlink("x\n-rw-r--r-- 1 u g 5 Mar  5  2021 ghost.txt", (folder / "link").c_str()), 0);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::string url = "sftp://127.0.0.1:" + std::to_string(s_server->Port()) + folder.Path() + "/";
    std::string listing;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, getpwuid(geteuid())->pw_name);
    curl_easy_setopt(curl.get(), CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
    curl_easy_setopt(curl.get(), CURLOPT_SSH_PRIVATE_KEYFILE, KeyPath("rsa.pem").c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &listing);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    qor::StartSftpEntries();
    ASSERT_EQ(curl_easy_perform(curl.get()), CURLE_OK);
    std::map<std::string, char> kinds;
    for (const qor::SftpEntry& entry : qor::TakeSftpEntries())
        kinds[entry.name] = entry.kind;
    qor::StopSftpEntries();
    std::map<std::string, char> expected{{".", 'd'}, {"..", 'd'}, {"link", 'l'}};
    for (const std::string& name : files)
        expected[name] = '-';
    EXPECT_EQ(kinds, expected) << listing;
    // Read once, and only while a listing asks for them.
    EXPECT_TRUE(qor::TakeSftpEntries().empty());
    ASSERT_EQ(curl_easy_perform(curl.get()), CURLE_OK);
    EXPECT_TRUE(qor::TakeSftpEntries().empty());
}

}  // namespace
