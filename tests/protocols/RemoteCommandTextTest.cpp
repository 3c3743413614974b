#include "protocols/RemoteCommandText.h"

#include <gtest/gtest.h>

#include "protocols/FolderIndexFiles.h"

namespace {

TEST(RemoteCommandTextTest, SftpPathsStayOneArgument)
{
    EXPECT_EQ(qor::QuoteSftpPath("/d/my file.txt"), "\"/d/my file.txt\"");
    EXPECT_EQ(qor::QuoteSftpPath("/d/say \"hi\".txt"), "\"/d/say \\\"hi\\\".txt\"");
    EXPECT_EQ(qor::QuoteSftpPath("/d/back\\slash"), "\"/d/back\\\\slash\"");
}

TEST(RemoteCommandTextTest, UrlsAreEncodedSegmentBySegment)
{
    EXPECT_EQ(qor::EncodeUrlForTransfer("ftp://127.0.0.1:21//a b/#?%.txt"), "ftp://127.0.0.1:21//a%20b/%23%3F%25.txt");
    EXPECT_EQ(qor::EncodeUrlForTransfer(wxString::FromUTF8("sftp://h:22/~/\xC3\xBC/")), "sftp://h:22/~/%C3%BC/");
    EXPECT_EQ(qor::EncodeUrlForTransfer("ftp://h:21"), "ftp://h:21");
}

TEST(RemoteCommandTextTest, RepliesGiveTheirValues)
{
    EXPECT_EQ(qor::ReplyArgument("257 \"/a b\" is the current directory"), "/a b");
    EXPECT_EQ(qor::ReplyArgument("213 1024\r\n"), "1024");
    EXPECT_EQ(qor::ReplyArgument("213"), "");
    EXPECT_EQ(qor::ChecksumValue("213 ABCDEF"), "ABCDEF");
    EXPECT_EQ(qor::ChecksumValue("213ABCDEF"), "213ABCDEF");
    EXPECT_EQ(qor::ChecksumValue("213 "), "213 ");
}

TEST(RemoteCommandTextTest, PassiveRepliesNameTheirDataAddress)
{
    const struct {
        const char* line;
        bool named;
        const char* host;
        int port;
    } cases[] = {
        {"227 Entering Passive Mode (127,0,0,2,4,1)", true, "127.0.0.2", 1025},
        {"227 Entering Passive Mode 10,1,2,3,255,255", true, "10.1.2.3", 65535},
        {"229 Entering Extended Passive Mode (|||40000|)", true, "", 40000},
        {"229 Entering Extended Passive Mode (!!!21!)", true, "", 21},
        {"227 Entering Passive Mode (127,0,0,256,4,1)", false, "", 0},
        {"227 Entering Passive Mode (127,0,0,1)", false, "", 0},
        {"229 Entering Extended Passive Mode (||1|40000|)", false, "", 0},
        {"229 Entering Extended Passive Mode (|||70000|)", false, "", 0},
        {"226 Transfer complete (1,2,3,4,5,6)", false, "", 0},
    };
    for (const auto& c : cases) {
        wxString host = "unchanged";
        int port = 0;
        EXPECT_EQ(qor::PassiveReplyAddress(c.line, host, port), c.named) << c.line;
        if (c.named) {
            EXPECT_EQ(host, c.host) << c.line;
            EXPECT_EQ(port, c.port) << c.line;
        }
    }
}

TEST(RemoteCommandTextTest, ModificationTimesAreReadAsUtc)
{
    wxDateTime time;
    ASSERT_TRUE(qor::ParseModificationTime("20100305143000", time));
    EXPECT_EQ(time.GetTicks(), 1267799400);
    ASSERT_TRUE(qor::ParseModificationTime("20100305143000.123", time));
    EXPECT_EQ(time.GetTicks(), 1267799400);
    for (const char* bad : {"2010", "", "2010x305143000", "20101305143000"})
        EXPECT_FALSE(qor::ParseModificationTime(bad, time)) << bad;
}

TEST(FolderIndexFilesTest, NamesLoseTheirOuterSeparatorsOnce)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"/sub\\", "sub"}, {"\\\\srv\\\\", "srv\\"}, {"//a//", "a"},
                 {"///a", "a"},     {"plain", "plain"},          {"\\/x/\\", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(qor::FolderIndexName(c.name), c.expected) << c.name;
}

TEST(FolderIndexFilesTest, MasksIncludeThenExcludeWithCase)
{
    const wxArrayString none;
    wxArrayString text;
    text.Add("*.txt");
    wxArrayString drafts;
    drafts.Add("draft?.*");
    EXPECT_FALSE(qor::PassesMasks("a.txt", true, none, false, none));
    EXPECT_TRUE(qor::PassesMasks("a.txt", true, text, false, none));
    EXPECT_FALSE(qor::PassesMasks("a.TXT", true, text, false, none));
    EXPECT_FALSE(qor::PassesMasks("draft1.txt", true, text, true, drafts));
    EXPECT_TRUE(qor::PassesMasks("anything", false, none, true, drafts));
}

}  // namespace
