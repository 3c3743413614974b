#include "accounts/AccountStoreSharedUTF16.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/AccountCommonKey.h"
#include "accounts/AccountFileText.h"
#include "accounts/AccountPasswordCipher.h"
#include "accounts/AccountValueText.h"
#include "platform/SharedFile.h"
#include "platform/StartupNotices.h"
#include "tests/accounts/AccountFileSupport.h"
#include "tests/accounts/ChildLock.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::StoredPasswordText;

std::string Utf16(const wxString& text)
{
    // The encoder writes a version line first: drop it to get the bare text.
    const std::string withVersion = EncodeUtf16AccountFile(text);
    return "\xFF\xFE" + withVersion.substr(2 + 2 * wxStrlen("Ver=8\r\n"));
}

wxString TextOf(const std::string& bytes)
{
    wxString text;
    EXPECT_TRUE(DecodeAccountFileText(bytes, text));
    return text;
}

class SharedStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSharedFileSleep([this](std::chrono::milliseconds pause) {
            ++pauses;
            EXPECT_EQ(pause.count(), 250);
        });
    }
    void TearDown() override
    {
        platform::SetSharedFileSleep(nullptr);
        AllowAccountFileMerge = false;
    }

    std::string UnicodePath() const { return dir / "FTP Accounts/QorFTPAccountsU.txt"; }
    std::string OlderPath() const { return dir / "FTP Accounts/QorFTPAccounts.txt"; }
    qor::AccountStoreSharedUTF16 Store() const { return qor::AccountStoreSharedUTF16(UnicodePath(), OlderPath()); }

    // Sets "Account File Limit" in the user's registry file under `dir`;
    // none for null.
    std::string SetAccountFileLimit(const char* value) const
    {
        return dir.WriteFile("config/Qorsoft/registry.ini",
                             value == nullptr ? std::string()
                                              : std::string("[Software\\Qorsoft\\Common\\FTP Accounts]\n"
                                                            "Account File Limit=") + value + "\n");
    }

    // A merge that takes nothing over: the UTF-16 file's one account loads,
    // both files stay as they were, and the one notice names `file`, which
    // would pass the limit.
    void ExpectNothingTakenOver(const std::string& older, const std::string& unicode, const std::string& file)
    {
        platform::TakeStartupNotices();
        AllowAccountFileMerge = true;
        qor::AccountList accounts;
        ASSERT_TRUE(Store().Load(accounts));
        AllowAccountFileMerge = false;
        EXPECT_EQ(accounts.GetAccounts().size(), 1u);
        EXPECT_TRUE(accounts.GetChanged().empty());
        EXPECT_TRUE(ReadFile(OlderPath()) == older) << "the older file is as it was";
        EXPECT_TRUE(ReadFile(UnicodePath()) == unicode) << "the UTF-16 file is as it was";
        const std::vector<wxString> notices = platform::TakeStartupNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(notices[0].Contains(wxString::FromUTF8(file))) << notices[0];
        EXPECT_TRUE(notices[0].Contains("were not taken over")) << notices[0];
        EXPECT_TRUE(notices[0].Contains("Account File Limit")) << notices[0];
    }

    olvex::test::TempDir dir;
    int pauses = 0;
};

// The list lines and sections of the accounts "{first}" to "{first + count - 1}"
// of an older account file, named `name` and their number.
std::pair<std::string, std::string> OlderAccounts(int first, int count, const std::string& name)
{
    std::string list;
    std::string sections;
    for (int i = first; i < first + count; ++i) {
        const std::string id = "{" + std::to_string(i) + "}";
        list += std::to_string(i) + "=" + id + "\r\n";
        sections += "[" + id + "]\r\nAccount Id=" + id + "\r\nAccount Name=" + name + std::to_string(i) + "\r\n";
    }
    return {list, sections};
}

TEST_F(SharedStoreTest, FirstSaveWritesTheGoldenFile)
{
    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}, {"Account Name", "n"}, {"Password", "pw"}, {"Port", "21"},
                 {"Initial Directory", "/p"}, {"CWD Method", "1"}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    EXPECT_TRUE(list.GetChanged().empty());

    const std::string expected = std::string("\xFF\xFE", 2) +
                                 EncodeUtf16AccountFile("[FTP Account List]\r\n0={A}\r\n[{A}]\r\n"
                                                        "Account Id={A}\r\nAccount Name=n\r\n"
                                                        "Initial Directory2=2F70\r\n"
                                                        "Encrypted Password=1\r\nPassword=" +
                                                        StoredPasswordText("pw") + "\r\nPort=21\r\n")
                                     .substr(2);
    EXPECT_EQ(ReadFile(UnicodePath()), expected);
    struct stat st {};
    ASSERT_EQ(::stat(UnicodePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir / "FTP Accounts").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    qor::AccountList loaded;
    ASSERT_TRUE(store.Load(loaded));
    const AccountProperties* record = loaded.FindProperties("{A}");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->at("Password"), "pw");
    EXPECT_EQ(record->at("Initial Directory"), "/p");
    EXPECT_TRUE(loaded.GetChanged().empty());
}

TEST_F(SharedStoreTest, TheProxyPasswordIsEncipheredAsThePasswordIs)
{
    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}, {"Proxy Password", "proxy-secret"}, {"Proxy User", "pu"}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    const wxString text = TextOf(ReadFile(UnicodePath()));
    EXPECT_FALSE(text.Contains("proxy-secret"));
    EXPECT_TRUE(text.Contains("Proxy Password=" + StoredPasswordText("proxy-secret") + "\r\n"));
    qor::AccountList loaded;
    ASSERT_TRUE(store.Load(loaded));
    EXPECT_EQ(loaded.FindProperties("{A}")->at("Proxy Password"), "proxy-secret");

    // One that an earlier version left in clear still reads as it stands.
    dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt",
                  Utf16("[FTP Account List]\r\n0={B}\r\n[{B}]\r\nProxy Password=old clear\r\n"));
    qor::AccountList older;
    ASSERT_TRUE(store.Load(older));
    EXPECT_EQ(older.FindProperties("{B}")->at("Proxy Password"), "old clear");
}

TEST_F(SharedStoreTest, ReadsWhatOtherWritersLeave)
{
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"another version", Utf16("Ver=5\r\n[FTP Account List]\r\n0={A}\r\n[{A}]\r\nAccount Name=x\r\n")},
        {"LF only, blanks, lower case", Utf16("\n [ftp account list]\n  0={A}\n[{A}]\nAccount Name=x\n")},
        {"no byte-order mark", Utf16("[FTP Account List]\r\n0={A}\r\n[{A}]\r\nAccount Name=x\r\n").substr(2)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[FTP Account List]\n0={A}\n[{A}]\nAccount Name=x\n"},
    };
    for (const auto& file : files) {
        dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt", file.bytes);
        qor::AccountList list;
        auto store = Store();
        ASSERT_TRUE(store.Load(list)) << file.name;
        ASSERT_TRUE(list.Contains("{A}")) << file.name;
        EXPECT_EQ(list.FindProperties("{A}")->at("Account Name"), "x") << file.name;
    }
    dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt",
                  "\xEF\xBB\xBF[FTP Account List]\n0={A}\n[{A}]\nAccount Name=\xC3\xA9t\xC3\xA9\n");
    qor::AccountList list;
    auto store = Store();
    ASSERT_TRUE(store.Load(list));
    EXPECT_EQ(list.FindProperties("{A}")->at("Account Name"), wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));

    // A version line of another number is replaced by ours on the next save.
    list.Insert({{"Account Id", "{B}"}});
    ASSERT_TRUE(store.Save(list));
    EXPECT_TRUE(TextOf(ReadFile(UnicodePath())).StartsWith("Ver=8\r\n[FTP Account List]\r\n0={A}\r\n1={B}\r\n"));
}

TEST_F(SharedStoreTest, SaveChangesOnlyWhatChangedAndKeepsTheRest)
{
    dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt",
                  Utf16("[FTP Account List]\r\n0={A}\r\n1={B}\r\n2={C}\r\n"
                        "[{A}]\r\nAccount Name=a\r\nForeign Key=kept\r\n"
                        "[{B}]\r\nAccount Name=b\r\n"
                        "[{C}]\r\nAccount Name=c\r\nPath History New0=32463631\r\n"
                        "Path History New1=32463632\r\nPath History New2=32463633\r\n"
                        "[Other Product]\r\nx=y\r\n"));
    auto store = Store();
    qor::AccountList list;
    ASSERT_TRUE(store.Load(list));
    EXPECT_EQ(list.FindProperties("{C}")->at("Remote Path History"), "2F61|2F62|2F63");

    list.Remove("{A}");
    AccountProperties c = *list.FindProperties("{C}");
    c["Account Id"] = "{C}";
    c["Remote Path History"] = "2F7A";  // one item left of three
    list.Insert(c);
    ASSERT_TRUE(store.Save(list));
    EXPECT_TRUE(list.GetRemoved().empty());

    EXPECT_EQ(TextOf(ReadFile(UnicodePath())).ToStdString(),
              "Ver=8\r\n[FTP Account List]\r\n0={B}\r\n1={C}\r\n"
              "[{B}]\r\nAccount Name=b\r\n"
              "[{C}]\r\nAccount Name=c\r\nAccount Id={C}\r\nPath History New0=32463741\r\n"
              "[Other Product]\r\nx=y\r\n");
    qor::AccountList again;
    ASSERT_TRUE(store.Load(again));
    EXPECT_EQ(again.FindProperties("{C}")->at("Remote Path History"), "2F7A");
}

TEST_F(SharedStoreTest, OlderAccountsAreTakenOverOnceWhenAllowed)
{
    dir.WriteFile("FTP Accounts/QorFTPAccounts.txt",
                  "[FTP Account List]\r\n0={M}\r\n1={N}\r\n"
                  "[{M}]\r\nAccount Id={M}\r\nAccount Name=merged before\r\nAlready Merged=1\r\n"
                  "[{N}]\r\nAccount Id={N}\r\nAccount Name=caf\xE9\r\nPassword=" +
                      StoredPasswordText("pw") + "\r\n");
    auto store = Store();
    qor::AccountList list;
    ASSERT_TRUE(store.Load(list));
    EXPECT_TRUE(list.GetAccounts().empty());  // merging not allowed

    AllowAccountFileMerge = true;
    ASSERT_TRUE(store.Load(list));
    EXPECT_FALSE(list.Contains("{M}"));
    ASSERT_TRUE(list.Contains("{N}"));
    EXPECT_EQ(list.FindProperties("{N}")->at("Account Name"), wxString::FromUTF8("caf\xC3\xA9"));
    EXPECT_EQ(list.FindProperties("{N}")->at("Password"), "pw");
    EXPECT_TRUE(list.GetChanged().empty());

    const std::string older = ReadFile(OlderPath());
    EXPECT_NE(older.find("[{N}]\r\nAccount Id={N}\r\nAccount Name=caf\xE9\r\n"), std::string::npos);
    EXPECT_NE(older.find("Already Merged=1\r\n"), older.rfind("Already Merged=1\r\n"));  // now both

    // Merging again copies nothing over the accounts the UTF-16 file holds.
    list.GetProperties("{N}")["Account Name"] = "renamed";
    list.Insert(*list.FindProperties("{N}"));
    ASSERT_TRUE(store.Save(list));
    ASSERT_TRUE(store.Load(list));
    EXPECT_EQ(list.FindProperties("{N}")->at("Account Name"), "renamed");
}

// The UTF-16 file takes about twice the bytes of the older file: a merge or a
// save that would make it larger than the start reads writes nothing, so the
// next start still shows every account a file holds, and the user is told.
TEST_F(SharedStoreTest, NoSaveWritesAFileTheNextStartRefuses)
{
    const olvex::test::ScopedConfigHome home(dir / "config");
    SetAccountFileLimit("1");
    const auto [list, sections] = OlderAccounts(0, 400, std::string(1400, 'n'));
    const std::string older = "[FTP Account List]\r\n" + list + sections;
    ASSERT_LT(older.size(), 1u << 20);
    dir.WriteFile("FTP Accounts/QorFTPAccounts.txt", older);
    const std::string unicode = Utf16("[FTP Account List]\r\n0={U}\r\n[{U}]\r\nAccount Id={U}\r\n");
    dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt", unicode);
    ExpectNothingTakenOver(older, unicode, UnicodePath());

    // A save of the program's own that would pass the limit is not written either.
    auto store = Store();
    qor::AccountList accounts;
    ASSERT_TRUE(store.Load(accounts));
    for (int i = 0; i < 400; ++i)
        accounts.Insert({{"Account Id", "{" + std::to_string(i) + "}"}, {"Account Name", std::string(1400, 'n')}});
    EXPECT_FALSE(store.Save(accounts));
    EXPECT_EQ(accounts.GetChanged().size(), 400u);
    EXPECT_TRUE(ReadFile(UnicodePath()) == unicode) << "the UTF-16 file is as it was";
    const std::vector<wxString> notices = platform::TakeStartupNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains("were not saved")) << notices[0];

    // With a larger limit the merge takes every account over, and what it wrote loads.
    SetAccountFileLimit("2");
    AllowAccountFileMerge = true;
    ASSERT_TRUE(store.Load(accounts));
    EXPECT_EQ(accounts.GetAccounts().size(), 401u);
    EXPECT_GT(ReadFile(UnicodePath()).size(), 1u << 20);
    AllowAccountFileMerge = false;
    qor::AccountList again;
    ASSERT_TRUE(store.Load(again));
    EXPECT_EQ(again.GetAccounts().size(), 401u);
    EXPECT_TRUE(platform::TakeStartupNotices().empty());
}

// A merge whose older file, marked, would be larger than a start reads takes
// nothing over: both files stay as they were, and the notice says so. With a
// larger limit every account is taken over once and marked, one the UTF-16
// file already holds is named and left as that file has it, and a second
// merge takes nothing again, not even an account removed since.
TEST_F(SharedStoreTest, AMergeTakesEachAccountOverOnceAndSaysWhatItLeft)
{
    const olvex::test::ScopedConfigHome home(dir / "config");
    SetAccountFileLimit("1");
    const int kTaken = 400;
    const auto [list, sections] = OlderAccounts(1, kTaken, "n");
    std::string older = "[FTP Account List]\r\n0={U}\r\n" + list + "[{U}]\r\nAccount Id={U}\r\nAccount Name=theirs\r\n" +
                        sections;
    // Another product's section fills the file to just below the limit: the
    // marks of the merge would take it past.
    older += "[Other]\r\nx=" + std::string((1u << 20) - older.size() - 100, 'x') + "\r\n";
    dir.WriteFile("FTP Accounts/QorFTPAccounts.txt", older);
    const std::string unicode = Utf16("[FTP Account List]\r\n0={U}\r\n[{U}]\r\nAccount Id={U}\r\nAccount Name=mine\r\n");
    dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt", unicode);
    ExpectNothingTakenOver(older, unicode, OlderPath());

    SetAccountFileLimit("2");
    AllowAccountFileMerge = true;
    auto store = Store();
    qor::AccountList accounts;
    ASSERT_TRUE(store.Load(accounts));
    EXPECT_EQ(accounts.GetAccounts().size(), kTaken + 1u);
    EXPECT_EQ(accounts.FindProperties("{U}")->at("Account Name"), "mine");
    const std::vector<wxString> notices = platform::TakeStartupNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains(wxString::FromUTF8(UnicodePath()) + "\": 400.")) << notices[0];
    EXPECT_TRUE(notices[0].Contains("same ids: 1 (\"theirs\").")) << notices[0];
    const std::string marked = ReadFile(OlderPath());
    size_t marks = 0;
    for (size_t at = marked.find("Already Merged=1\r\n"); at != std::string::npos;
         at = marked.find("Already Merged=1\r\n", at + 1))
        ++marks;
    EXPECT_EQ(marks, size_t(kTaken));
    EXPECT_NE(marked.find("[{U}]\r\nAccount Id={U}\r\nAccount Name=theirs\r\n[{1}]"), std::string::npos) << "left unmarked";

    // The user removes an account taken over; merging again brings it not back.
    ASSERT_TRUE(accounts.Remove("{1}"));
    ASSERT_TRUE(store.Save(accounts));
    const std::string saved = ReadFile(UnicodePath());
    ASSERT_TRUE(store.Load(accounts));
    EXPECT_FALSE(accounts.Contains("{1}"));
    EXPECT_EQ(accounts.GetAccounts().size(), size_t(kTaken));
    EXPECT_TRUE(ReadFile(UnicodePath()) == saved) << "nothing was taken again";
    EXPECT_TRUE(ReadFile(OlderPath()) == marked);
    EXPECT_TRUE(platform::TakeStartupNotices().empty());
}

// A limit in the registry that is no whole number of megabytes from 1 to
// 1024 is not used, and the user is told so once, with the value used.
TEST_F(SharedStoreTest, ALimitThatIsNotUsedIsNamed)
{
    const olvex::test::ScopedConfigHome home(dir / "config");
    const struct {
        const char* value;
        size_t megabytes;
        bool told;
    } cases[] = {
        {"5000", 4, true}, {"0", 4, true}, {"-1", 4, true}, {"4.5", 4, true}, {"many", 4, true},
        {"1024", 1024, false}, {"1", 1, false}, {nullptr, 4, false},
    };
    const std::string registry = SetAccountFileLimit(nullptr);
    platform::TakeStartupNotices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "no value");
        SetAccountFileLimit(c.value);
        EXPECT_EQ(AccountFileLimit(), c.megabytes << 20);
        EXPECT_EQ(AccountFileLimit(), c.megabytes << 20);
        const std::vector<wxString> notices = platform::TakeStartupNotices();
        ASSERT_EQ(notices.size(), c.told ? 1u : 0u) << "once, however often the limit is asked for";
        if (c.told) {
            EXPECT_TRUE(notices[0].Contains(wxString::Format("\"%s\"", c.value))) << notices[0];
            EXPECT_TRUE(notices[0].Contains(wxString::FromUTF8(registry))) << notices[0];
            EXPECT_TRUE(notices[0].Contains("4 MB is used")) << notices[0];
        }
    }
}

TEST_F(SharedStoreTest, FailuresKeepTheOldFileAndTheChanges)
{
    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}, {"Account Name", "a"}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    const std::string saved = ReadFile(UnicodePath());

    list.Insert({{"Account Id", "{B}"}, {"Password", std::string(129, 'p')}});
    EXPECT_FALSE(store.Save(list));  // the password cannot be stored
    EXPECT_EQ(list.GetChanged().count("{B}"), 1u);
    EXPECT_EQ(ReadFile(UnicodePath()), saved);

    list.Insert({{"Account Id", "{B}"}, {"Password", "short"}});
    {
        olvex::test::ChildLock other(UnicodePath());
        ASSERT_TRUE(other.IsLocked());
        EXPECT_FALSE(store.Save(list));
        EXPECT_EQ(pauses, 39);
        qor::AccountList blocked;
        EXPECT_FALSE(store.Load(blocked));
    }
    EXPECT_EQ(list.GetChanged().count("{B}"), 1u);
    EXPECT_EQ(ReadFile(UnicodePath()), saved);
    EXPECT_TRUE(store.Save(list));
    EXPECT_TRUE(list.GetChanged().empty());
}

TEST_F(SharedStoreTest, DefaultLocatorUnderTheConfigurationHome)
{
    const olvex::test::ScopedConfigHome home(dir.Path());
    const wxString folder = dir.WxPath() + "/Qorsoft/Common/FTP Accounts/";
    const wxString locator = BuildDefaultAccountLocator();
    EXPECT_EQ(locator, "shared+utf16://" + folder + "QorFTPAccountsU.txt+" + folder + "QorFTPAccounts.txt");

    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}, {"Password", wxString::FromUTF8("p\xC3\xA4ss")}, {"Port", "21"}});
    std::unique_ptr<qor::AccountStore> store(CreateAccountStore(locator));
    ASSERT_TRUE(store && store->Save(list));
    EXPECT_EQ(TextOf(ReadFile((folder + "QorFTPAccountsU.txt").ToStdString())),
              "Ver=8\r\n[FTP Account List]\r\n0={A}\r\n[{A}]\r\nAccount Id={A}\r\nEncrypted Password=1\r\n"
              "Password=" + StoredPasswordText("p\xC3\xA4ss") + "\r\nPort=21\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((folder + "QorFTPAccountsU.txt").fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    qor::AccountList loaded;
    std::unique_ptr<qor::AccountStore> reader(CreateAccountStore(locator));
    ASSERT_TRUE(reader->Load(loaded));
    EXPECT_EQ(loaded.FindProperties("{A}")->at("Password"), wxString::FromUTF8("p\xC3\xA4ss"));
}

TEST_F(SharedStoreTest, MissingFilesLoadEmptyAndUnreadableOnesFail)
{
    auto store = Store();
    qor::AccountList list;
    list.Insert({{"Account Id", "{keep}"}});
    ASSERT_TRUE(store.Load(list));
    EXPECT_TRUE(list.GetAccounts().empty());

    // A folder where the file should be: it exists and cannot be read, even by the superuser.
    ASSERT_EQ(::mkdir((dir / "FTP Accounts").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(UnicodePath().c_str(), 0700), 0);
    list.Insert({{"Account Id", "{keep}"}});
    EXPECT_FALSE(store.Load(list));
    EXPECT_FALSE(store.Save(list));

    // Nor is anything taken over from the older file then: it stays as it was.
    const std::string older = "[FTP Account List]\r\n0={N}\r\n[{N}]\r\nAccount Id={N}\r\n";
    dir.WriteFile("FTP Accounts/QorFTPAccounts.txt", older);
    AllowAccountFileMerge = true;
    EXPECT_FALSE(store.Load(list));
    EXPECT_EQ(ReadFile(OlderPath()), older);
    EXPECT_TRUE(list.Contains("{keep}"));
    EXPECT_TRUE(list.Contains("{keep}"));
}

// What lies where an account file should be: a FIFO, a link to a device, a
// file larger than the limit. No load waits for it or reads it whole, the
// user is told which file was not read, and no save writes over it.
TEST_F(SharedStoreTest, WhatIsNoAccountFileIsNamedAndLeftAsItIs)
{
    const olvex::test::ScopedConfigHome home(dir / "config");
    ASSERT_EQ(::mkdir((dir / "FTP Accounts").c_str(), 0700), 0);
    const std::string accounts = Utf16("[FTP Account List]\r\n0={A}\r\n[{A}]\r\nAccount Id={A}\r\n");
    const struct {
        const char* name;
        std::string path;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", UnicodePath(), [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "not a regular file"},
        {"device", UnicodePath(), [](const std::string& path) { ::symlink("/dev/zero", path.c_str()); },
         "not a regular file"},
        {"older device", OlderPath(), [](const std::string& path) { ::symlink("/dev/zero", path.c_str()); },
         "not a regular file"},
        {"too large", UnicodePath(),
         [&](const std::string& path) {
             dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt", accounts);
             std::filesystem::resize_file(path, (4u << 20) + 1);
         },
         "larger than 4.0 MB"},
    };
    platform::TakeStartupNotices();
    AllowAccountFileMerge = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(c.path);
        struct stat before {};
        ASSERT_EQ(::lstat(c.path.c_str(), &before), 0);
        auto store = Store();
        qor::AccountList list;
        EXPECT_EQ(store.Load(list), c.path == OlderPath()) << "an older file that does not read is passed over";
        const std::vector<wxString> notices = platform::TakeStartupNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(notices[0].Contains(wxString::FromUTF8(c.path))) << notices[0];
        EXPECT_TRUE(notices[0].Contains(c.reason)) << notices[0];

        list.Insert({{"Account Id", "{B}"}});
        EXPECT_EQ(store.Save(list), c.path == OlderPath());
        struct stat after {};
        ASSERT_EQ(::lstat(c.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        std::filesystem::remove(c.path);
        std::filesystem::remove(UnicodePath());
    }
    EXPECT_EQ(pauses, 0) << "nothing is waited for";

    // The limit is the registry's to raise.
    dir.WriteFile("FTP Accounts/QorFTPAccountsU.txt", accounts);
    std::filesystem::resize_file(UnicodePath(), 5u << 20);
    SetAccountFileLimit("5");
    auto store = Store();
    qor::AccountList list;
    ASSERT_TRUE(store.Load(list));
    EXPECT_TRUE(list.Contains("{A}"));
    EXPECT_TRUE(platform::TakeStartupNotices().empty());
}

}  // namespace
