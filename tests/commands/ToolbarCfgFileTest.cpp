/*
 * Checks reading and writing of toolbar files in the plain text and XML forms. Content goes to a
 * temporary file, CreateToolbarCfgFile picks a reader or returns null, and ToolbarsText flattens
 * the result for comparison. For writing, toolbars and items are copied from a loaded file object
 * into a second one, which is saved and read again.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "commands/ToolbarCfgFile.h"
#include "commands/ToolbarCfgTXTFile.h"
#include "commands/ToolbarCfgXMLFile.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

// A file's toolbars in one line: name[!user]{kind:idName=description; ...}.
std::string ToolbarsText(const ToolbarCfgFile& file)
{
    std::string text;
    for (const wxString& name : file.GetToolbarNames()) {
        // GetToolbars takes a list of names, so a list of one is passed. Calling front() relies on
        // a non-empty result, which is why the name comes from GetToolbarNames of the same file.
        const ToolbarStruct* toolbar = file.GetToolbars(wxArrayString(1, &name)).front();
        // The braces make text non-empty even after a toolbar with an empty name, so the next one
        // still gets its blank, as in {} Main{...}.
        text += (text.empty() ? "" : " ") + name.utf8_string() + (toolbar->user ? "!" : "") + "{";
        bool first = true;
        for (const ToolbarItemStruct* item : file.GetToolbarItems(name)) {
            text += (first ? "" : "; ") + (item->kind + ":" + item->idName + "=" + item->description).utf8_string();
            first = false;
        }
        text += "}";
    }
    return text;
}

// Null becomes "refused", whereas an accepted file without toolbars would give an empty string.
std::string Loaded(const std::string& content)
{
    TempDir dir;
    const auto file = CreateToolbarCfgFile(wxString::FromUTF8(dir.WriteFile("bar.tb1", content)), false);
    return file ? ToolbarsText(*file) : "refused";
}

TEST(ToolbarCfgTXTFileTest, TextForm)
{
    // The content holds no descriptions; the expected ones belong to the command IDs. A separator
    // repeats the description of the item before it, as in Sep:=Find files, and has none when it
    // opens the block. An empty line outside a block gives a toolbar without a name, and inside
    // one an item without kind or ID, hence {} and := in that case.
    const struct {
        const char* name;
        std::string content;
        std::string toolbars;
    } cases[] = {
        {"four lines", "Main {\nB ID_FIND_WHAT\nS\n}\n", "Main{Button:ID_FIND_WHAT=Find files; Sep:=Find files}"},
        {"user markers", "A User{\n}\nB user {\n}\nC USER{\n}\n", "A!{} B!{} C!{}"},
        {"two words before the brace", "Main ToolBar {\n  R ID_FIND_DUPLICATE\n}\n",
         "Main{Radio:ID_FIND_DUPLICATE=Find duplicates}"},
        {"every kind and the WC last word",
         "K {\nS\nT ID_PRJFRAME\nL ID_APP_EXIT\nM x\nWC ID_A ID_APP_ABOUT\nQ ID_NET_BROWSE\n}\n",
         "K{Sep:=; Check:ID_PRJFRAME=File tree view; Static:ID_APP_EXIT=Exit; StaticBold:x=; "
         "Combo:ID_APP_ABOUT=About; :ID_NET_BROWSE=Remote file browser}"},
        {"later block of the same name wins", "A {\nB ID_APP_EXIT\n}\nA {\nB ID_APP_ABOUT\n}\n",
         "A{Button:ID_APP_ABOUT=About}"},
        {"names in ascending order", "Main {\n}\nExtra {\n}\n", "Extra{} Main{}"},
        {"file ends inside a block", "Main {\nB ID_APP_EXIT", "Main{Button:ID_APP_EXIT=Exit}"},
        {"empty lines", "Main {\n\nB ID_APP_EXIT\n}\n\n", "{} Main{:=; Button:ID_APP_EXIT=Exit}"},
        {"no brace on the first line", "Main\n{\n}\n", "refused"},
        {"empty file", "", "refused"},
        {"UTF-16 with byte-order mark", std::string("\xff\xfeM\0 \0{\0\n\0}\0\n\0", 14), "M{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.content), c.toolbars) << c.name;
}

TEST(ToolbarCfgFileTest, RoundTripsOfBothForms)
{
    TempDir dir;
    const auto source = CreateToolbarCfgFile(
        wxString::FromUTF8(dir.WriteFile("source.tb1", "Main {\nR ID_FIND_WHAT\nS\nB ID_NOT_A_COMMAND\nWC x ID_APP_EXIT\n}\n"
                                                       "Mine User{\nT ID_PRJFRAME\n}\n")),
        false);
    ASSERT_TRUE(source);
    const wxArrayString names = source->GetToolbarNames();

    // Unlike SetMenus of the menu files, the setters here are followed by an explicit Save, whose
    // result the lambda returns.
    auto copyInto = [&](ToolbarCfgFile& target) {
        target.SetToolbars(names, source->GetToolbars(names));
        for (const wxString& name : names)
            target.SetToolbarItems(name, source->GetToolbarItems(name));
        return target.Save();
    };

    const wxString textPath = wxString::FromUTF8(dir / "copy.tb1");
    ToolbarCfgTXTFile text(textPath);
    ASSERT_TRUE(copyInto(text));
    // The exact bytes matter: lines end in CR LF, a lone S keeps a blank after it, and User
    // touches the brace. The word x of the WC line is gone because reading kept the last word.
    EXPECT_EQ(olvex::test::ReadFile(dir / "copy.tb1"),
              "Main {\r\nR ID_FIND_WHAT\r\nS \r\nWC ID_APP_EXIT\r\n}\r\nMine User{\r\nT ID_PRJFRAME\r\n}\r\n");
    // The item without a description is not written.
    EXPECT_EQ(Loaded(olvex::test::ReadFile(dir / "copy.tb1")),
              "Main{Radio:ID_FIND_WHAT=Find files; Sep:=Find files; Combo:ID_APP_EXIT=Exit} "
              "Mine!{Check:ID_PRJFRAME=File tree view}");

    const wxString xmlPath = wxString::FromUTF8(dir / "copy.xml");
    auto xml = CreateToolbarCfgFile(xmlPath, true);
    ASSERT_TRUE(copyInto(*xml));
    const auto reread = CreateToolbarCfgFile(xmlPath, false);
    ASSERT_TRUE(dynamic_cast<ToolbarCfgXMLFile*>(reread.get()));
    // The XML form keeps the command that has no description, and its separator reads back as
    // Separator instead of taking over the preceding text.
    EXPECT_EQ(ToolbarsText(*reread),
              "Main{Radio:ID_FIND_WHAT=Find files; Sep:=Separator; Button:ID_NOT_A_COMMAND=; "
              "Combo:ID_APP_EXIT=Exit} Mine!{Check:ID_PRJFRAME=File tree view}");
}

TEST(ToolbarCfgXMLFileTest, UserFlagsSeparatorsAndRefusedFiles)
{
    // The value true sets the flag; false, an empty value and a missing attribute leave it unset.
    EXPECT_EQ(Loaded("<TOOLBARS>\n  <Toolbar Name=\"a\" User=\"true\"/>\n  <Toolbar Name=\"b\" User=\"false\"/>\n"
                     "  <Toolbar Name=\"c\" User=\"\"/>\n  <Toolbar Name=\"d\"/>\n</TOOLBARS>\n"),
              "a!{} b{} c{} d{}");
    // ID_APP_EXIT gets no description here, although the text form yields Exit for it, so in XML
    // the description has to stand in the document.
    EXPECT_EQ(Loaded("<TOOLBARS>\n  <Toolbar Name=\"a\">\n    <Sep/>\n    <Button>ID_APP_EXIT</Button>\n"
                     "  </Toolbar>\n</TOOLBARS>\n"),
              "a{Sep:=Separator; Button:ID_APP_EXIT=}");
    EXPECT_EQ(Loaded("<TOOLBARS>\n  <Toolbar Name=\"a\">\n"), "refused");

    TempDir dir;
    ToolbarCfgXMLFile file(wxString::FromUTF8(dir.WriteFile("bad.tb1", "<TOOLBARS>")));
    EXPECT_FALSE(file.Load());
    EXPECT_TRUE(file.GetToolbarNames().empty());
}

TEST(ToolbarCfgXMLFileTest, SaveWithoutANameWritesTheDefaultFile)
{
    olvex::test::TestSettings settings;
    TempDir dir;
    const auto source = CreateToolbarCfgFile(wxString::FromUTF8(dir.WriteFile("s.tb1", "Main {\nB ID_APP_EXIT\n}\n")),
                                             false);
    ToolbarCfgXMLFile file("");
    const wxArrayString names = source->GetToolbarNames();
    file.SetToolbars(names, source->GetToolbars(names));
    file.SetToolbarItems("Main", source->GetToolbarItems("Main"));
    ASSERT_TRUE(file.Save());
    const auto reread = CreateToolbarCfgFile(ovConfig::GetConfigDir(true) + "Ov.tb0", false);
    ASSERT_TRUE(reread);
    EXPECT_EQ(ToolbarsText(*reread), "Main{Button:ID_APP_EXIT=Exit}");
}

}  // namespace
