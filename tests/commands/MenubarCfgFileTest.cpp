/*
 * Checks how menu bar files are read from plain text and XML and written back as XML. Content goes
 * to a temporary file, CreateMenubarCfgFile picks a reader for it or returns null, and
 * MenuTreeText flattens the resulting tree for comparison with a literal. Two tests run tables of
 * inputs through Loaded, including truncated and deeply nested ones; the others drive SetMenus and
 * Load on file objects themselves.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "commands/MenubarCfgFile.h"
#include "commands/MenubarCfgTXTFile.h"
#include "commands/MenubarCfgXMLFile.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/commands/MenuTreeText.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::MenuTreeText;
using olvex::test::TempDir;

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// What CreateMenubarCfgFile makes of `content`: the tree, or "refused".
std::string Loaded(const std::string& content)
{
    TempDir dir;
    // A null result, for refused content, is kept apart from a file object that has no menu list.
    const auto file = CreateMenubarCfgFile(wxString::FromUTF8(dir.WriteFile("menu.mb1", content)), false);
    if (!file)
        return "refused";
    return file->GetMenus() ? MenuTreeText(*file->GetMenus()) : "no menus";
}

TEST(MenubarCfgTXTFileTest, TextForm)
{
    // Top-level nodes of the text form have an empty kind, so their expected text starts with a
    // colon, and they repeat the label as ID name. Positions restart at 0 inside a popup. The
    // expected labels match the second-last blank-separated word: P "My File" X gives File, and P
    // "&File" without a last word gives P. The contents with null bytes pass their lengths, 16 and
    // 22, because a string built from the bare literal would end at the first null.
    const struct {
        const char* name;
        std::string content;
        std::string tree;
    } cases[] = {
        {"two lines", "P \"&File\" X\nLM \"E&xit\", ID_APP_EXIT\n",
         ":&File=&File/_@0{Item:E&xit=ID_APP_EXIT/I@0}"},
        {"user markers", "P \"A\" USER\n}\nP \"B\" user\n}\nP \"C\" User\n}\nP \"D\" Users\n}\n",
         ":A=A/_@0!; :B=B/_@0!; :C=C/_@0!; :D=D/_@0"},
        {"label only", "P \"&File\"\n}\n", ":P=P/_@0"},
        {"blank in top label", "P \"My File\" X\n}\n", ":File=File/_@0"},
        {"backslash cuts items only",
         "P \"F\" X\nM \"Open\\tCtrl+O\", ID_OPEN\nP \"Sub\\menu\"\n}\nLM \"x\", ID_X\n",
         ":F=F/_@0{Item:Open=ID_OPEN/I@0; Menu:Sub\\menu=/_@1; Item:x=ID_X/I@2}"},
        {"comma in label", "P \"F\" X\nLM \"a,b\", ID_X,ID_Y\n", ":F=F/_@0{Item:a=ID_Y/I@0}"},
        {"blank before comma keeps the quote", "P \"F\" X\nLM \"a\" , ID_X\n", ":F=F/_@0{Item:a\" =ID_X/I@0}"},
        {"other word repeats the last kind", "P \"F\" X\nC \"lost\", ID_A\nM \"m\", ID_M\nC \"c\", ID_C\nS\nX\n}\n",
         ":F=F/_@0{Item:m=ID_M/I@0; Item:c=ID_C/I@1; Sep:Separator=ID_SEPARATOR/S@2; Sep:Separator=ID_SEPARATOR/S@3}"},
        {"sub-popup lines do not set the kind", "P \"F\" X\nP \"Sub\"\nS\n}\nQ \"q\"\nLM \"e\", ID_E\n}\n",
         ":F=F/_@0{Menu:Sub=/_@0{Sep:Separator=ID_SEPARATOR/S@0}; Menu:q=/_@1{Item:e=ID_E/I@0}}"},
        {"LS does not end a popup", "P \"F\" X\nLS\nLM \"e\", ID_E\nP \"G\" X\n}\n",
         ":F=F/_@0{Item:e=ID_E/I@0}; :G=G/_@0"},
        {"empty line ends the file", "P \"A\" X\n}\n\nP \"B\" X\n}\n", ":A=A/_@0"},
        {"CR LF and trimmed popup lines", "P \"A\" X\r\n   LM \"e\",   ID_E  \r\n", ":A=A/_@0{Item:e=ID_E/I@0}"},
        {"file ends inside a popup", "P \"A\" X\nM \"e\", ID_E\nP \"Sub\"\nM \"f\", ID_F",
         ":A=A/_@0{Item:e=ID_E/I@0; Menu:Sub=/_@1{Item:f=ID_F/I@0}}"},
        {"no marker on the first line", "M \"e\", ID_E\nP \"A\" X\n", "refused"},
        {"empty file", "", "refused"},
        {"nesting too deep", "P \"A\" X\n" + Repeat("P \"s\"\n", 10000), "refused"},
        {"binary junk after the marker", std::string("P \"A\" X\n\xff\xfe\x01\x02\x00\x80}\n", 16), ":A=A/_@0"},
        {"UTF-16 with byte-order mark", std::string("\xff\xfeP\0 \0\"\0A\0\"\0 \0X\0\n\0}\0\n\0", 22), ":A=A/_@0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.content), c.tree) << c.name;
}

TEST(MenubarCfgXMLFileTest, RoundTripAndTheLayoutSaveWrites)
{
    TempDir dir;
    const wxString source = wxString::FromUTF8(dir.WriteFile("source.mb1",
                                                             "P \"&File\" USER\n"
                                                             "M \"&Save\", ID_FILE_SAVE_RESULT\n"
                                                             "S\n"
                                                             "P \"Sub & m\xc3\xb6re\"\n"
                                                             "M \"In\", ID_IN\n"
                                                             "}\n"
                                                             "LM \"E&xit\", ID_APP_EXIT\n"
                                                             "P \"&Help\" X\n"
                                                             "}\n"));
    const auto text = CreateMenubarCfgFile(source, false);
    ASSERT_TRUE(text);
    const wxString xmlPath = wxString::FromUTF8(dir / "menu.mb1");
    // No file exists at this path yet, so the flag is true, unlike in the calls that read existing
    // content.
    auto xml = CreateMenubarCfgFile(xmlPath, true);
    xml->SetMenus(*text->GetMenus());  // saves

    const std::string written = olvex::test::ReadFile(dir / "menu.mb1");
    // rfind with start position 0 can match at the very beginning and nowhere else, so this
    // compares a prefix without spelling out the whole document.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"ASCII\"?>\n<MENUBARS>\n  <Menu Name=\"&amp;File\" "
                            "User=\"true\">\n    <Item Name=\"&amp;Save\" Style=\"I\">ID_FILE_SAVE_RESULT</Item>\n"
                            "    <Sep/>\n",
                            0),
              0u)
        << written;
    // The bytes c3 b6 are UTF-8 for U+00F6, decimal 246. ASCII cannot hold that character, so it
    // appears as a numeric reference.
    EXPECT_NE(written.find("<Menu Name=\"Sub &amp; m&#246;re\" User=\"false\">"), std::string::npos) << written;

    const auto reread = CreateMenubarCfgFile(xmlPath, false);
    ASSERT_TRUE(reread);
    // Both forms use the extension mb1 here, so the class shows that the content decided on the
    // reader.
    ASSERT_TRUE(dynamic_cast<MenubarCfgXMLFile*>(reread.get()));
    // Separators come back without a style (none is written), sub-popups with
    // the text below them as ID name; the rest as written.
    EXPECT_EQ(MenuTreeText(*reread->GetMenus()),
              "Menu:&File=&File/_@0!{Item:&Save=ID_FILE_SAVE_RESULT/I@0; Sep:Separator=ID_SEPARATOR/0@1; "
              "Menu:Sub & m\xc3\xb6re=ID_IN/0@2{Item:In=ID_IN/I@0}; Item:E&xit=ID_APP_EXIT/I@3}; "
              "Menu:&Help=&Help/_@1");
}

TEST(MenubarCfgXMLFileTest, ReadsWhatItCanOfOtherDocuments)
{
    // Top-level menus get a blank style and their label as ID name, while the nested Menu without
    // attributes has a null style, shown as 0. An empty MENUBARS element is accepted and gives the
    // empty string, not "refused". The entity cases differ because XML forbids external entity
    // references in attribute values, which fails the document, whereas in element text the
    // reference just leaves the ID name empty.
    const struct {
        const char* name;
        std::string content;
        std::string tree;
    } cases[] = {
        {"Item without Style, Menu without attributes",
         "<MENUBARS>\n  <Menu>\n    <Item Name=\"a\">ID_A</Item>\n    <Menu>\n      <Sep/>\n    </Menu>\n"
         "    <Item Name=\"b\" Style=\"C\">ID_B</Item>\n  </Menu>\n</MENUBARS>\n",
         "Menu:=/_@0{Item:a=ID_A/0@0; Menu:=/0@1{Sep:Separator=ID_SEPARATOR/0@0}; "
         "Item:b=ID_B/C@2}"},
        {"well-formed whatever the first line", "<!-- P \"x\" -->\n<MENUBARS/>\n", ""},
        {"no indentation between elements", "<MENUBARS><Menu Name=\"a\"><Item Name=\"i\">ID</Item></Menu></MENUBARS>",
         "Menu:a=a/_@0"},
        {"malformed XML is tried as text", "<MENUBARS>\n<Menu Name=\"a\">\n", "refused"},
        {"external entities are not fetched",
         "<!DOCTYPE MENUBARS [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<MENUBARS>\n  <Menu Name=\"&x;\"/>\n"
         "</MENUBARS>\n",
         "refused"},
        {"external entities stay unread",
         "<!DOCTYPE MENUBARS [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<MENUBARS>\n  <Menu Name=\"a\">\n"
         "    <Item Name=\"i\">&x;</Item>\n  </Menu>\n</MENUBARS>\n",
         "Menu:a=a/_@0{Item:i=/0@0}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.content), c.tree) << c.name;

    // Nesting beyond what libxml2 follows makes the document fail.
    EXPECT_EQ(Loaded("<MENUBARS>" + Repeat("<Menu>", 5000) + Repeat("</Menu>", 5000) + "</MENUBARS>"), "refused");
}

TEST(MenubarCfgXMLFileTest, LoadOfAMissingFileKeepsTheTree)
{
    TempDir dir;
    const wxString path = wxString::FromUTF8(dir.WriteFile("m.mb1", "<MENUBARS>\n  <Menu Name=\"a\"/>\n</MENUBARS>\n"));
    MenubarCfgXMLFile file(path);
    ASSERT_TRUE(file.Load());
    // With the file gone, the second Load fails while a tree is already in memory. The comparison
    // below would break if Load dropped the old menus before it had new ones.
    std::filesystem::remove(dir / "m.mb1");
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(MenuTreeText(*file.GetMenus()), "Menu:a=a/_@0");
}

TEST(MenubarCfgXMLFileTest, SaveWithoutANameWritesTheDefaultFile)
{
    olvex::test::TestSettings settings;
    MenubarCfgXMLFile file("");
    MenuStructList menus;
    // Only the label is set here; the expected text also has a kind, an ID name equal to the label
    // and a blank style, as for other top-level menus read from XML.
    menus.push_back(std::make_unique<MenuStruct>());
    menus.back()->label = "&File";
    file.SetMenus(menus);
    const wxString written = ovConfig::GetConfigDir(true) + "Ov.mb0";
    const auto reread = CreateMenubarCfgFile(written, false);
    ASSERT_TRUE(reread);
    EXPECT_EQ(MenuTreeText(*reread->GetMenus()), "Menu:&File=&File/_@0");
}

}  // namespace
