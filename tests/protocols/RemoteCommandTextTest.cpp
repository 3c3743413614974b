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
