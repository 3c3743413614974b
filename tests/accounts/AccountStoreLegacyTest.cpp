/*
 * Tests the INI reader and writer on byte strings, then the store that uses this format to bring
 * an account list together with a file other programs may also have written. The store tests
 * prepare a file or save one, then look at the bytes, at the parsed sections or at a freshly
 * loaded list. A save here is a merge: it first reads what the file holds, and the share versions
 * and the list's own record of removals decide what stays.
 */
#include "accounts/AccountStoreLegacy.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "accounts/AccountPasswordCipher.h"
#include "accounts/qorIniFile.h"
#include "platform/SharedFile.h"
#include "tests/accounts/AccountFileSupport.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::StoredPasswordText;

TEST(qorIniFile, ReadsSectionsLineByLine)
{
    // Each row pairs raw bytes with the sections expected from them. A line without "=" is
    // skipped, and so is a last line without a line end. A key repeated in a section takes its
    // last value, but a second section of the same name is ignored, so "j=3" is lost. A bracket
    // opens a section only at the start of a line.
    const struct {
        const char* name;
        std::string bytes;
        std::map<wxString, qor::qorIniFile::Keys> sections;
    } cases[] = {
        {"CR LF", "[A]\r\nk=v\r\nx=\r\n", {{"A", {{"k", "v"}, {"x", ""}}}}},
        {"LF only keeps the last byte", "[A]\nk=value\n[B]\nj=w\n", {{"A", {{"k", "value"}}}, {"B", {{"j", "w"}}}}},
        {"no = and no line end", "[A]\nno equals\nk=v\nlast=cut", {{"A", {{"k", "v"}}}}},
        {"first section of a name", "[A]\nk=1\nk=2\n[A]\nj=3\n", {{"A", {{"k", "2"}}}}},
        {"blanks kept, ANSI read", "[A]\n k = caf\xE9\n", {{"A", {{" k ", wxString::FromUTF8(" caf\xC3\xA9")}}}}},
        {"bracket inside a line", "x[A]\n[B]\nk=v\n", {{"B", {{"k", "v"}}}}},
    };
    for (const auto& c : cases) {
        qor::qorIniFile file;
        ASSERT_TRUE(file.Read(c.bytes)) << c.name;
        EXPECT_EQ(file.GetSections(), c.sections) << c.name;
    }
    // Empty input is refused, as is input one byte over 10 MB, 10485761 bytes; the store relies on
    // this to tell that a file was not read.
    qor::qorIniFile file;
    EXPECT_FALSE(file.Read(""));
    EXPECT_FALSE(file.Read(std::string(10 * 1024 * 1024 + 1, 'x')));
}

TEST(qorIniFile, WritesSortedSectionsAndNumericKeys)
{
    qor::qorIniFile file;
    std::string bytes;
    EXPECT_FALSE(file.Write(bytes));
    // Eleven keys are needed to tell the orders apart: sorted as text, 10 would come between 1 and
    // 2.
    for (int i = 0; i <= 10; ++i)
        file.SetValue("FTP Account List", wxString::Format("%d", i), wxString::Format("{%d}", i), true);
    file.SetValue("{b}", "Port", "21", false);
    // A line break inside a value would start a new line in the file, so it is written as a blank;
    // the accented letter becomes the single byte E9.
    file.SetValue("{b}", "Account Name", wxString::FromUTF8("caf\xC3\xA9\n[x]"), false);
    file.SetValue("{b}", "[FTP Account List]x", "1", false);  // would read back as a header
    // A section that has lost its last key is not written, so "Empty" is missing from the expected
    // bytes.
    file.SetValue("Empty", "k", "v", false);
    EXPECT_TRUE(file.DeleteKey("Empty", "k"));
    EXPECT_FALSE(file.DeleteKey("Missing", "k"));
    EXPECT_TRUE(file.SetValue("{b}", "gone", "", true));
    EXPECT_TRUE(file.IsChanged());
    ASSERT_TRUE(file.Write(bytes));
    EXPECT_FALSE(file.IsChanged());
    EXPECT_EQ(bytes, "[FTP Account List]\r\n0={0}\r\n1={1}\r\n2={2}\r\n3={3}\r\n4={4}\r\n5={5}\r\n6={6}\r\n"
                     "7={7}\r\n8={8}\r\n9={9}\r\n10={10}\r\n\r\n"
                     "[{b}]\r\nAccount Name=caf\xE9 [x]\r\nPort=21\r\n\r\n");
    // An empty key together with an empty value removes the whole section.
    EXPECT_TRUE(file.SetValue("{b}", "", "", true));
    EXPECT_EQ(file.GetSection("{b}"), nullptr);
}

class LegacyStoreTest : public ::testing::Test {
protected:
    // The hook replaces the pause between attempts to open a file. No other process holds the file
    // in these tests, so a single pause already counts as a failure.
    void SetUp() override
    {
        platform::SetSharedFileSleep([](std::chrono::milliseconds) { ADD_FAILURE() << "no open is refused here"; });
    }
    // The hook belongs to the process, not to the store, and would otherwise reach into later
    // tests.
    void TearDown() override { platform::SetSharedFileSleep(nullptr); }

    std::string Path() const { return dir / "Common/QorFTPAccounts.txt"; }
    qor::AccountStoreLegacy Store() const { return qor::AccountStoreLegacy(Path()); }

    olvex::test::TempDir dir;
};

TEST_F(LegacyStoreTest, FirstSaveWritesTheGoldenFileAndReadsItBack)
{
    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}, {"Account Name", "n"}, {"Password", "pw"}, {"Account New", "true"},
                 {"Initial Directory", "/p"}, {"Use Proxy", "false"}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    // The path is stored in hex under its stored name, "/p" as 2F70, and the flag as 0.
    EXPECT_EQ(ReadFile(Path()), "[FTP Account List]\r\n0={A}\r\n\r\n"
                                "[{A}]\r\nAccount Id={A}\r\nAccount Name=n\r\nAccount New=true\r\n"
                                "Initial Directory2=2F70\r\nPassword=" +
                                    StoredPasswordText("pw") + "\r\nUse Proxy=0\r\n\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(list.GetChanged().size(), 1u);  // this store leaves the change sets alone

    qor::AccountList loaded;
    ASSERT_TRUE(store.Load(loaded));
    const AccountProperties& record = *loaded.FindProperties("{A}");
    EXPECT_EQ(record.at("Password"), "pw");
    EXPECT_EQ(record.at("Initial Directory"), "/p");
    EXPECT_EQ(record.count("Account New"), 0u);
}

TEST_F(LegacyStoreTest, ShareVersionsDecideWhoseValuesWin)
{
    // In the file {A} and {B} have version 3 and {C} has version 5. {P} is an account the list
    // does not know, and "Peer Settings" is no account at all; both must outlast the save.
    dir.WriteFile("Common/QorFTPAccounts.txt",
                  "[FTP Account List]\r\n0={A}\r\n1={B}\r\n2={C}\r\n3={P}\r\n\r\n"
                  "[{A}]\r\nAccount Id={A}\r\nAccount Name=a\r\nDisplay Type=0\r\nShare Version=3\r\n\r\n"
                  "[{B}]\r\nAccount Id={B}\r\nAccount Name=b\r\nDisplay Type=0\r\nShare Version=3\r\n\r\n"
                  "[{C}]\r\nAccount Name=from file\r\nShare Version=5\r\nOther Key=x\r\n\r\n"
                  "[{P}]\r\nAccount Name=peer\r\n\r\n"
                  "[Peer Settings]\r\nz=1\r\n\r\n");
    qor::AccountList list;
    // {A} and {B} match the file's version, so the list's values win. The new name of {A} raises
    // its version to 4, while a change of "Display Type" alone, as in {B}, is written but leaves
    // the version at 3.
    list.Insert({{"Account Id", "{A}"}, {"Account Name", "renamed"}, {"Display Type", "0"}, {"Share Version", "3"}});
    list.Insert({{"Account Id", "{B}"}, {"Account Name", "b"}, {"Display Type", "1"}, {"Share Version", "3"}});
    // The list's version 3 is behind the file's 5, so the file's name and version stay.
    list.Insert({{"Account Id", "{C}"}, {"Account Name", "mine"}, {"Share Version", "3"}});
    // {D} is not in the file and not marked as new, so it is not written; {E} carries the mark and
    // is added, without the mark itself.
    list.Insert({{"Account Id", "{D}"}, {"Account Name", "dropped"}});
    list.Insert({{"Account Id", "{E}"}, {"Account Name", "new"}, {"Account New", "true"}});
    ASSERT_TRUE(Store().Save(list));

    qor::qorIniFile file;
    ASSERT_TRUE(file.Read(ReadFile(Path())));
    const auto value = [&file](const char* section, const char* key) {
        const qor::qorIniFile::Keys* keys = file.GetSection(section);
        return keys != nullptr && keys->count(key) != 0 ? keys->at(key) : wxString("<none>");
    };
    EXPECT_EQ(value("{A}", "Share Version"), "4");
    EXPECT_EQ(value("{A}", "Account Name"), "renamed");
    EXPECT_EQ(value("{B}", "Share Version"), "3");
    EXPECT_EQ(value("{B}", "Display Type"), "1");
    EXPECT_EQ(value("{C}", "Share Version"), "5");
    EXPECT_EQ(value("{C}", "Account Name"), "from file");
    EXPECT_EQ(value("{P}", "Account Name"), "peer");
    EXPECT_EQ(value("{D}", "Account Name"), "<none>");
    EXPECT_EQ(value("{E}", "Account Name"), "new");
    EXPECT_EQ(value("{E}", "Account New"), "<none>");
    EXPECT_EQ(value("Peer Settings", "z"), "1");
    // The list is numbered afresh: {A}, {B}, {C} and {E} take 0 to 3, and the account known only
    // to the file follows as 4.
    EXPECT_EQ(value("FTP Account List", "4"), "{P}");
}

TEST_F(LegacyStoreTest, ElevenAccountsAndARemovedOne)
{
    qor::AccountList list;
    for (int i = 0; i < 11; ++i)
        list.Insert({{"Account Id", wxString::Format("{%02d}", i)}, {"Account New", "true"}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    const std::string text = ReadFile(Path());
    EXPECT_EQ(text.substr(0, text.find("\r\n\r\n")),
              "[FTP Account List]\r\n0={00}\r\n1={01}\r\n2={02}\r\n3={03}\r\n4={04}\r\n5={05}\r\n6={06}\r\n"
              "7={07}\r\n8={08}\r\n9={09}\r\n10={10}");

    // Absence from the list alone would not delete an account from the file, as {P} shows above;
    // it goes because Remove records the removal.
    list.Remove("{05}");
    ASSERT_TRUE(store.Save(list));
    qor::AccountList loaded;
    ASSERT_TRUE(store.Load(loaded));
    EXPECT_EQ(loaded.GetAccounts().size(), 10u);
    EXPECT_FALSE(loaded.Contains("{05}"));
}

TEST_F(LegacyStoreTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // The filler alone is 10 MB, so with the lines before it the file is over the reader's limit.
    // Saving has to read first, and replacing a file it could not read would lose {P}.
    const std::string big = "[FTP Account List]\r\n0={P}\r\n" + std::string(10 * 1024 * 1024, ';');
    dir.WriteFile("Common/QorFTPAccounts.txt", big);
    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}});
    auto store = Store();
    EXPECT_FALSE(store.Save(list));
    EXPECT_EQ(ReadFile(Path()), big);
    EXPECT_FALSE(store.Load(list));

    // Here no file exists yet, and the password that cannot be stored must not leave a partly
    // written one behind.
    list.Insert({{"Account Id", "{B}"}, {"Password", std::string(129, 'p')}});
    qor::AccountStoreLegacy fresh((dir / "Other/QorFTPAccounts.txt"));
    EXPECT_FALSE(fresh.Save(list));
    EXPECT_FALSE(wxFileExists(dir / "Other/QorFTPAccounts.txt"));

    // A missing file is no error: loading succeeds and the list keeps what it had.
    qor::AccountList untouched;
    untouched.Insert({{"Account Id", "{keep}"}});
    EXPECT_TRUE(fresh.Load(untouched));
    EXPECT_TRUE(untouched.Contains("{keep}"));
}

TEST_F(LegacyStoreTest, LfOnlyFilesKeepEveryValue)
{
    // Taking a carriage return for granted and cutting the last character would turn "abc" into
    // "ab" and port 21 into 2.
    dir.WriteFile("Common/QorFTPAccounts.txt", "[FTP Account List]\n0={A}\n[{A}]\nAccount Name=abc\nPort=21\n");
    qor::AccountList list;
    ASSERT_TRUE(Store().Load(list));
    EXPECT_EQ(list.FindProperties("{A}")->at("Account Name"), "abc");
    EXPECT_EQ(list.FindProperties("{A}")->at("Port"), "21");
}

}  // namespace
