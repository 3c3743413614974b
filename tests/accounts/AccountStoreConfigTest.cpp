/*
 * Saves account lists to a configuration file in a temporary folder and checks both the bytes
 * written and the list loaded from them. Each test has its own folder and builds its store on the
 * same relative path, so files come only from the test itself.
 */
#include "accounts/AccountStoreConfig.h"

#include <gtest/gtest.h>

#include "accounts/AccountPasswordCipher.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::ReadFile;

class ConfigStoreTest : public ::testing::Test {
protected:
    std::string Path() const { return dir / "conf/accounts.conf"; }
    qor::AccountStoreConfig Store() const { return qor::AccountStoreConfig(Path()); }

    olvex::test::TempDir dir;
};

TEST_F(ConfigStoreTest, SavesEveryKeyWithBothPasswordsEnciphered)
{
    // The values are picked to strain the file format: an equals sign, a letter outside ASCII and
    // an empty value. "CWD Method", which the record codec drops, must survive here.
    const AccountProperties record = {
        {"Account Id", "{A}"},       {"Account Name", "x = y"}, {"Password", wxString::FromUTF8("p\xC3\xA4")},
        {"Proxy Password", "pp"},    {"CWD Method", "1"},       {"Remote Last Filter", "*.txt"},
        {"Account New", "true"},     {"Empty", ""},
    };
    qor::AccountList list;
    list.Insert(record);
    list.Insert({{"Account Id", "{B}"}, {"Password", ""}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    const std::string first = ReadFile(Path());
    // Saving an unchanged list must give the same bytes, so the enciphered text has to be
    // repeatable.
    ASSERT_TRUE(store.Save(list));
    EXPECT_EQ(ReadFile(Path()), first);
    EXPECT_EQ(first.find("pp\n"), std::string::npos);
    EXPECT_NE(first.find("Encrypted\\ Password=1\n"), std::string::npos) << first;

    qor::AccountList loaded;
    ASSERT_TRUE(store.Load(loaded));
    // Full equality also shows that the "Encrypted Password" mark stays out of the record.
    EXPECT_EQ(*loaded.FindProperties("{A}"), record);
    EXPECT_EQ(loaded.FindProperties("{B}")->at("Password"), "");
    EXPECT_TRUE(loaded.GetChanged().empty());
}

TEST_F(ConfigStoreTest, ReadsOlderFilesAndOnlyAccountGroups)
{
    // Without that mark the password is plain hex, 616263 for "abc", and the proxy password is
    // taken as it stands.
    dir.WriteFile("conf/accounts.conf", "RootEntry=1\n[{A}]\nPassword=616263\nProxy Password=pp\n"
                                        "[{A}/Inner]\nDeep=1\n");
    qor::AccountList list;
    ASSERT_TRUE(Store().Load(list));
    EXPECT_EQ(*list.FindProperties("{A}"), (AccountProperties{{"Password", "abc"}, {"Proxy Password", "pp"}}));
    EXPECT_EQ(list.GetAccounts().size(), 1u);

    qor::AccountList kept;
    kept.Insert({{"Account Id", "{keep}"}});
    qor::AccountStoreConfig missing(dir / "none.conf");
    EXPECT_TRUE(missing.Load(kept));
    EXPECT_TRUE(kept.Contains("{keep}"));
}

TEST_F(ConfigStoreTest, AFailedSaveLeavesTheOldFile)
{
    qor::AccountList list;
    list.Insert({{"Account Id", "{A}"}, {"Password", "ok"}});
    auto store = Store();
    ASSERT_TRUE(store.Save(list));
    const std::string saved = ReadFile(Path());
    // A password of 129 characters makes the save fail.
    list.Insert({{"Account Id", "{A}"}, {"Password", std::string(129, 'p')}});
    EXPECT_FALSE(store.Save(list));
    EXPECT_EQ(ReadFile(Path()), saved);
}

}  // namespace
