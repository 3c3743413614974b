/*
 * Tests the file-backed Msi functions: MsiEnumRelatedProductsA reads related-products.ini, and the
 * property calls read and rewrite one installer-<handle>.properties file per session. The fixture
 * points XDG_CONFIG_DIRS at a temporary folder, its helpers write the input files there, and each
 * test then calls the functions and checks status codes, buffers and the file text. The files must
 * be in place before the calls that need them, since a missing one counts as no products or as an
 * invalid handle.
 */
#include "platform/InstallerDatabase.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using namespace platform;
using olvex::test::TempDir;

const char kUpgrade[] = "{11111111-2222-3333-4444-555555555555}";
const char kOtherUpgrade[] = "{AAAAAAAA-2222-3333-4444-555555555555}";
const char kFirst[] = "{00000000-0000-0000-0000-000000000001}";
const char kSecond[] = "{00000000-0000-0000-0000-000000000002}";

class InstallerDatabaseTest : public ::testing::Test {
protected:
    // m_dir is already constructed when this body runs, because members are initialised before it.
    InstallerDatabaseTest() { setenv("XDG_CONFIG_DIRS", (m_dir / "machine").c_str(), 1); }

    void WriteDatabase(const std::string& text) const
    {
        m_dir.WriteFile("machine/Qorsoft/related-products.ini", text);
    }
    std::string WriteProperties(MSIHANDLE handle, const std::string& text) const
    {
        return m_dir.WriteFile("machine/Qorsoft/installer-" + std::to_string(handle) + ".properties", text);
    }

    std::uint32_t Enumerate(const char* upgrade, std::uint32_t index, std::string& product) const
    {
        // Zero-filled, so a call that fails without writing leaves an empty product and not stray
        // bytes.
        char buffer[kProductCodeBufferSize] = {};
        const std::uint32_t result = MsiEnumRelatedProductsA(upgrade, 0, index, buffer);
        product = buffer;
        return result;
    }

    TempDir m_dir;
};

TEST_F(InstallerDatabaseTest, EnumeratesTheProductsOfAnUpgradeCodeInFileOrder)
{
    std::string product;
    EXPECT_EQ(Enumerate(kUpgrade, 0, product), kMsiNoMoreItems) << "no database, no products";

    // The text mixes a comment, a CRLF ending, an empty line and blanks around the code and "=",
    // all of which must be accepted. The index counts matching entries, not lines: for kUpgrade, 0
    // is kSecond, 1 skips the other upgrade code and gives kFirst, and 2 is past the end.
    WriteDatabase(std::string("; installed products\n") + kUpgrade + "=" + kSecond + "\r\n" + kOtherUpgrade + "=" +
                  kFirst + "\n\n  {11111111-2222-3333-4444-555555555555} = " + kFirst + "\n");
    EXPECT_EQ(Enumerate(kUpgrade, 0, product), kMsiSuccess);
    EXPECT_EQ(product, kSecond);
    EXPECT_EQ(Enumerate("{11111111-2222-3333-4444-555555555555}", 1, product), kMsiSuccess);
    EXPECT_EQ(product, kFirst);
    EXPECT_EQ(Enumerate(kUpgrade, 2, product), kMsiNoMoreItems);
    EXPECT_EQ(Enumerate("{aaaaaaaa-2222-3333-4444-555555555555}", 0, product), kMsiSuccess)
        << "codes are compared without regard to case";
    EXPECT_EQ(product, kFirst);

    char buffer[kProductCodeBufferSize];
    EXPECT_EQ(MsiEnumRelatedProductsA(kUpgrade, 1, 0, buffer), kMsiInvalidParameter);
    EXPECT_EQ(MsiEnumRelatedProductsA(kUpgrade, 0, 0, nullptr), kMsiInvalidParameter);
    EXPECT_EQ(MsiEnumRelatedProductsA(nullptr, 0, 0, buffer), kMsiInvalidParameter);
    EXPECT_EQ(MsiEnumRelatedProductsA("{not-a-code}", 0, 0, buffer), kMsiInvalidParameter);

    // One malformed line spoils the whole database, even though the entry asked for comes first
    // and is well formed. The three lines lack the "=", have a product code one digit too long,
    // and have a key that is no code.
    for (const char* broken : {"{11111111-2222-3333-4444-555555555555}\n",
                               "{11111111-2222-3333-4444-555555555555}={00000000-0000-0000-0000-0000000000012}\n",
                               "x={00000000-0000-0000-0000-000000000001}\n"}) {
        WriteDatabase(std::string(kUpgrade) + "=" + kFirst + "\n" + broken);
        EXPECT_EQ(Enumerate(kUpgrade, 0, product), kMsiBadConfiguration) << broken;
    }
}

TEST_F(InstallerDatabaseTest, PropertiesKeepTheirBufferRules)
{
    const std::string file = WriteProperties(7, "SystemFolder=/usr/lib/ \nname=lower case\n");
    char buffer[8];
    // The length goes in as the buffer size with room for the terminator and comes back as the
    // number of characters without it.
    std::uint32_t length = sizeof buffer;
    // Only "name" is in the file. An absent property is not an error: it reads as an empty value
    // with success.
    EXPECT_EQ(MsiGetPropertyA(7, "Name", buffer, &length), kMsiSuccess) << "names are compared with regard to case";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(length, 0u);

    // "/usr/lib/ " needs 11 bytes with its terminator.
    char small[10];
    length = sizeof small;
    // Ten bytes hold nine characters and the terminator, so the trailing blank is cut off, yet the
    // length reports the full 10.
    EXPECT_EQ(MsiGetPropertyA(7, "SystemFolder", small, &length), kMsiMoreData);
    EXPECT_STREQ(small, "/usr/lib/");
    EXPECT_EQ(length, 10u);
    char fits[11];
    length = sizeof fits;
    EXPECT_EQ(MsiGetPropertyA(7, "SystemFolder", fits, &length), kMsiSuccess);
    EXPECT_STREQ(fits, "/usr/lib/ ");
    // A null buffer asks for the size alone and gives success, not kMsiMoreData; the caller then
    // needs length + 1 bytes.
    length = 0;
    EXPECT_EQ(MsiGetPropertyA(7, "SystemFolder", nullptr, &length), kMsiSuccess);
    EXPECT_EQ(length, 10u);

    EXPECT_EQ(MsiSetPropertyA(7, "COUNT", "20"), kMsiSuccess);
    // A null value removes the property's line, and setting COUNT again replaces its value without
    // adding a second line.
    EXPECT_EQ(MsiSetPropertyA(7, "name", nullptr), kMsiSuccess);
    EXPECT_EQ(MsiSetPropertyA(7, "COUNT", "21"), kMsiSuccess);
    EXPECT_EQ(olvex::test::ReadFile(file), "SystemFolder=/usr/lib/ \nCOUNT=21\n");

    // A line break in the value, or an "=" in the name, would read back as something else, so
    // these calls fail and leave the file as it was.
    EXPECT_EQ(MsiSetPropertyA(7, "A", "two\nlines"), kMsiInvalidParameter);
    EXPECT_EQ(MsiSetPropertyA(7, "A=B", "x"), kMsiInvalidParameter);
    EXPECT_EQ(MsiSetPropertyA(7, "", "x"), kMsiInvalidParameter);
    EXPECT_EQ(olvex::test::ReadFile(file), "SystemFolder=/usr/lib/ \nCOUNT=21\n");

    length = sizeof buffer;
    EXPECT_EQ(MsiGetPropertyA(8, "COUNT", buffer, &length), kMsiInvalidHandle) << "no session file";
    EXPECT_EQ(MsiGetPropertyA(0, "COUNT", buffer, &length), kMsiInvalidHandle);
    EXPECT_EQ(MsiSetPropertyA(8, "COUNT", "1"), kMsiInvalidHandle);
}

}  // namespace
