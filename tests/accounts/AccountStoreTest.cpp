#include "accounts/AccountStore.h"

#include <memory>

#include <gtest/gtest.h>

#include "accounts/AccountStoreConfig.h"
#include "accounts/AccountStoreLegacy.h"
#include "accounts/AccountStoreSharedUTF16.h"

namespace {

enum class Kind { None, Config, Shared, Legacy };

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
