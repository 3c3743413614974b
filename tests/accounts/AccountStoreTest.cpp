/*
 * These tests pin how a locator string selects a store class and what survives a save and a load
 * through each store. KindOf turns the dynamic type of the pointer from CreateAccountStore into a
 * comparable value, so one table covers accepted and refused locators alike. The last test works
 * on real files in a temporary directory and reads the password back through the store that wrote
 * it.
 */
#include "accounts/AccountStore.h"

#include <memory>

#include <gtest/gtest.h>

#include "accounts/AccountStoreConfig.h"
#include "accounts/AccountStoreLegacy.h"
#include "accounts/AccountStoreSharedUTF16.h"
#include "accounts/accountlist.h"
#include "tests/support/TempDir.h"

namespace {

enum class Kind { None, Config, Shared, Legacy };

// A null store fails each cast and comes out as None, so a refused locator needs no separate
// check.
Kind KindOf(const qor::AccountStore* store)
{
    if (dynamic_cast<const qor::AccountStoreConfig*>(store))
        return Kind::Config;
    if (dynamic_cast<const qor::AccountStoreSharedUTF16*>(store))
        return Kind::Shared;
    if (dynamic_cast<const qor::AccountStoreLegacy*>(store))
        return Kind::Legacy;
    return Kind::None;
}

TEST(CreateAccountStore, LocatorsNameTheirStore)
{
    const struct {
        const char* locator;
        Kind kind;
    } cases[] = {
        {"shared+utf16:///a/U.txt+/a/A.txt", Kind::Shared},
        {"shared+utf16:///a/U.txt", Kind::None},
        {"utf16:///a+b/U.txt+/a/A.txt", Kind::Shared},
        {"legacy:///a/A.txt", Kind::Legacy},
        {"shared+legacy:///a/A.txt", Kind::Legacy},
        {"file:///a/accounts.conf", Kind::Config},
        {"file://", Kind::Config},
        {"legacy://x file://y", Kind::Config},
        {"FILE:///a", Kind::None},
        {"", Kind::None},
    };
    for (const auto& c : cases) {
        std::unique_ptr<qor::AccountStore> store(CreateAccountStore(c.locator));
        EXPECT_EQ(KindOf(store.get()), c.kind) << c.locator;
    }
}

TEST(BuildDefaultAccountLocator, NamesBothSharedFiles)
{
    EXPECT_EQ(BuildDefaultAccountLocator("/home/u/.config"),
              "shared+utf16:///home/u/.config/Qorsoft/Common/FTP Accounts/QorFTPAccountsU.txt+"
              "/home/u/.config/Qorsoft/Common/FTP Accounts/QorFTPAccounts.txt");
}

}  // namespace

namespace {

// Every store: an account whose password is not to be saved is written
// without it (and with it once it is to be saved), whatever the record holds.
TEST(AccountStores, AnUnsavedPasswordNeverReachesTheFile)
{
    olvex::test::TempDir dir;
    const wxString folder = dir.WxPath() + "/";
    const wxString locators[] = {"shared+utf16://" + folder + "U.txt+" + folder + "A.txt",
                                 "legacy://" + folder + "L.txt", "file://" + folder + "accounts.conf"};
    for (const wxString& locator : locators) {
        // Both passes write the same files, so the "true" pass also shows that a password left out
        // earlier is stored once the account allows it.
        for (const char* save : {"false", "true"}) {
            qor::AccountList list;
            list.Insert({{"Account Id", "{p}"}, {"Account Name", "P"}, {"Password", "s3cret"}, {"Save Password", save}});
            const std::unique_ptr<qor::AccountStore> store(CreateAccountStore(locator));
            ASSERT_TRUE(store && store->Save(list)) << locator;
            qor::AccountList loaded;
            ASSERT_TRUE(store->Load(loaded)) << locator;
            EXPECT_EQ(loaded.GetProperties("{p}")["Password"], save == std::string("true") ? "s3cret" : "")
                << locator << " " << save;
        }
    }
}

}  // namespace
