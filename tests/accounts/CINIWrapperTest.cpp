/*
 * These tests feed INI text to the document class and compare what it writes back, so parsing and
 * output are checked together. Dump gives the normalised form: CR LF line ends, with sections and
 * keys in order of first appearance. The remaining tests change a parsed or empty document through
 * its sections and look at the result.
 */
#include "accounts/CINIWrapper.h"

#include <gtest/gtest.h>

namespace {

wxString Dump(const qor::CINIWrapper& document) { return document.ToString(); }

TEST(CINIWrapper, ParsesTheLinesOtherProductsWrite)
{
    // Lines with no valid section before them are dropped, which covers the version line as well
    // as keys after "[]" or an unclosed "[A". A repeated key keeps its first spelling and place
    // but takes the last value, so k=1 followed by K=3 gives k=3.
    const struct {
        const char* name;
        const char* text;
        const char* parsed;
    } cases[] = {
        {"version line and CR LF", "Ver=5\r\n[A]\r\nk=v\r\n", "[A]\r\nk=v\r\n"},
        {"LF only, leading blanks", "\n  [A]\n\t k=v\n", "[A]\r\nk=v\r\n"},
        {"no line end at the end", "[A]\nk=v", "[A]\r\nk=v\r\n"},
        {"blanks around =", "[A]\nPort = 21\n", "[A]\r\nPort = 21\r\n"},
        {"first = splits", "[A]\nk=a=b\n", "[A]\r\nk=a=b\r\n"},
        {"lines without = and empty keys", "[A]\nno equals\n=v\nk=\n", "[A]\r\nk=\r\n"},
        {"repeated key keeps its place", "[A]\nk=1\nj=2\nK=3\n", "[A]\r\nk=3\r\nj=2\r\n"},
        {"repeated section continues", "[A]\nk=1\n[B]\n[a]\nj=2\n", "[A]\r\nk=1\r\nj=2\r\n[B]\r\n"},
        {"rest of a header line", "[A] tail\nk=v\n", "[A]\r\nk=v\r\n"},
        {"empty and cut headers", "[]\nk=v\n[A\nj=v\n[B]\nx=y\n", "[B]\r\nx=y\r\n"},
        {"text before the first section", "junk=1\n[A]\n", "[A]\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dump(qor::CINIWrapper(c.text)), c.parsed) << c.name;
}

TEST(CINIWrapper, SectionsAndKeysIgnoreLetterCase)
{
    qor::CINIWrapper document("[ftp account list]\n0={a}\n[{a}]\nPort=21\n");
    ASSERT_NE(document.GetSection("FTP Account List"), nullptr);
    // Adding a name that already exists in another letter case returns the existing section, with
    // its first spelling and its keys.
    qor::CINISection& account = document.AddSection("{A}");
    EXPECT_EQ(account.GetName(), "{a}");
    EXPECT_EQ(account.Value("port"), "21");
    account.Value("New") = "x";
    EXPECT_TRUE(account.RemoveKey("PORT"));
    EXPECT_FALSE(account.RemoveKey("PORT"));
    // Clearing empties the section but keeps its header, as the final dump shows, whereas removing
    // takes the header too.
    EXPECT_TRUE(document.ClearSection("FTP ACCOUNT LIST"));
    EXPECT_FALSE(document.ClearSection("missing"));
    EXPECT_TRUE(document.RemoveSection("{a}"));
    EXPECT_FALSE(document.RemoveSection("{a}"));
    EXPECT_EQ(Dump(document), "[ftp account list]\r\n");
}

TEST(CINIWrapper, LineBreaksInValuesCannotAddLines)
{
    qor::CINIWrapper document;
    // Each CR and each LF is written as one blank, so a CR LF pair leaves two. The forged header
    // stays inside the value's line and is not a section when read again.
    document.AddSection("{a}").Value("Send After Login") = "SITE X\r\n[FTP Account List]\r\n0=evil";
    const wxString text = Dump(document);
    EXPECT_EQ(text, "[{a}]\r\nSend After Login=SITE X  [FTP Account List]  0=evil\r\n");
    qor::CINIWrapper reread(text);
    EXPECT_EQ(reread.GetSection("FTP Account List"), nullptr);
}

}  // namespace
