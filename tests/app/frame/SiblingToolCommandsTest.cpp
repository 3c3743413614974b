#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/AppIds.h"
#include "app/frame/SiblingToolPrompts.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"
#include "tests/FindWhat/TarFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

const std::string kAppPaths = "software\\microsoft\\windows\\currentversion\\app paths\\";

struct ScriptedPrompts : SiblingToolPrompts {
    void ShowNotInstalledPage(wxWindow*, const wxString& title, const wxString& page, const wxSize& size) override
    {
        pages.push_back(title + "|" + page.AfterLast('/') + "|" + wxString::Format("%dx%d", size.x, size.y));
    }
    void ShowMessage(wxWindow*, const wxString& text, const wxString&, long) override { messages.push_back(text); }
    bool ShowShredNotice(wxWindow*) override { return false; }
    void PopupMenu(wxWindow*, wxMenu&, const wxPoint&) override {}

    std::vector<wxString> pages;
    std::vector<wxString> messages;
};

// Sibling tools registered in a private registry as stand-in programs that
// record their arguments, one per line.
class SiblingToolCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        m_savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        std::filesystem::create_directories(m_dir / "tmp");
        SetSiblingToolPrompts(&m_prompts);
    }
    void TearDown() override
    {
        SetSiblingToolPrompts(nullptr);
        // The settings and the run folder lie in this case's folder, which
        // goes with it: the next case makes its own.
        ovConfig::Release();
        setenv("XDG_CONFIG_HOME", m_savedConfig.c_str(), 1);
        setenv("TMPDIR", m_savedTmp.c_str(), 1);
    }

    // A program that writes its arguments to `record` and then runs `more`.
    std::string StandIn(const std::string& name, const std::string& more = std::string())
    {
        const std::string path = m_dir.WriteFile(
            "bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Record(name) + ".part'\n" + more + "mv '" +
                               Record(name) + ".part' '" + Record(name) + "'\n");
        chmod(path.c_str(), 0755);
        m_registry += "[" + kAppPaths + name + "]\n@=" + path + "\n";
        m_dir.WriteFile("config/Qorsoft/registry.ini", m_registry);
        return path;
    }
    std::string Record(const std::string& name) { return m_dir / ("record-" + name); }
    std::string Recorded(const std::string& name)
    {
        olvex::test::PumpWindowsUntil([&] { return std::filesystem::exists(Record(name)); }, 10000);
        return std::filesystem::exists(Record(name)) ? olvex::test::ReadFile(Record(name)) : std::string();
    }

    static std::unique_ptr<ovMain, void (*)(ovMain*)> MakeFrame()
    {
        SetupConfigPaths(wxString(), wxString());
        ovConfig::Get()->Setmode(0);
        return {new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(900, 700),
                           wxDEFAULT_FRAME_STYLE),
                [](ovMain* frame) {
                    frame->Destroy();
                    olvex::test::PumpWindowsUntil([] { return false; }, 50);
                }};
    }

    // Writes a tar of `entries`, opens `entry` from it in the editor and
    // gives the path of the copy the editor was handed.
    std::string OpenArchiveEntry(ovMain& frame, const std::vector<olvex::test::RawTarEntry>& entries,
                                 const std::string& entry)
    {
        {
            std::ofstream out(m_archive, std::ios::binary);
            out << olvex::test::MakeRawTar(entries);
        }
        ArchiveTempMap& archives = frame.GetArchiveTempMap();
        archives.AddOpenEntry(wxString::FromUTF8(m_archive), wxString::FromUTF8(entry));
        EXPECT_TRUE(archives.RunArchiveEntryOperation(wxString::FromUTF8(m_archive),
                                                      wxArrayString(1, wxString::FromUTF8(entry)), ARCHIVE_OP_OPEN,
                                                      wxString()));
        const std::string copy = Recorded("brindle64.exe");
        const std::string suffix = "/1/1\n";
        return copy.size() > suffix.size() ? copy.substr(0, copy.size() - suffix.size()) : std::string();
    }

    TempDir m_dir;
    std::string m_archive = m_dir / "pack.tar";
    ScriptedPrompts m_prompts;
    std::string m_registry;
    std::string m_savedConfig;
    std::string m_savedTmp;
};

TEST_F(SiblingToolCommands, MissingToolsShowTheirPagesAndMessages)
{
    auto frame = MakeFrame();
    for (int id : {ID_OPEN_IN_GM, ID_OPEN_IN_BN, ID_SHRED_IN_PY}) {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }
    EXPECT_EQ(m_prompts.pages, (std::vector<wxString>{"Gemmet is not installed!|ipm_GM.html|525x312",
                                                      "Brindle is not installed!|ipm_BN.html|525x289",
                                                      "Pyrrow is not installed!|ipm_PY.html|525x295"}));
    EXPECT_EQ(frame->RunCompareTool({"/a", "", "", false, false}), -1);
    EXPECT_EQ(m_prompts.messages, std::vector<wxString>{"Unable to find Gemmet application."});
    EXPECT_FALSE(frame->OpenInEditor(wxString::FromUTF8(m_dir.WriteFile("a.txt", "x")), true, 1, 1, nullptr));
}

TEST_F(SiblingToolCommands, ToolsGetTheirArgumentsAsAVector)
{
    StandIn("gm64.exe");
    StandIn("brindle64.exe");
    auto frame = MakeFrame();
    EXPECT_EQ(frame->RunCompareTool({"/a b", "/c \"d\"", "/e;f", false, true}), 0);
    EXPECT_EQ(Recorded("gm64.exe"), "-3\n/a b\n/c \"d\"\n/e;f\n");

    const std::string file = m_dir.WriteFile("my notes.txt", "text");
    EXPECT_FALSE(frame->OpenInEditor(wxString::FromUTF8(m_dir / "missing.txt"), true, 12, 5, nullptr));
    EXPECT_FALSE(frame->OpenInEditor(wxString::FromUTF8(file), false, 12, 5, nullptr));
    EXPECT_TRUE(frame->OpenInEditor(wxString::FromUTF8(file), true, 12, 5, nullptr));
    EXPECT_EQ(Recorded("brindle64.exe"), file + "/12/5\n");
}

TEST_F(SiblingToolCommands, AnEditedArchiveEntryGoesBackWhenTheEditorEnds)
{
    // The stand-in editor appends a line to the file it is given ("path/1/1").
    StandIn("brindle64.exe", "f=${1%/*}; f=${f%/*}; printf 'edited\\n' >> \"$f\"\n");
    auto frame = MakeFrame();
    const std::string copyPath =
        OpenArchiveEntry(*frame, {{"docs/a.txt", "alpha\n"}, {"b.txt", "bravo\n"}}, "docs/a.txt");
    ASSERT_FALSE(copyPath.empty());
    ArchiveTempMap& archives = frame->GetArchiveTempMap();
    olvex::test::PumpWindowsUntil([&] { return archives.OpenEntries().empty(); }, 10000);
    EXPECT_TRUE(archives.OpenEntries().empty());
    EXPECT_FALSE(std::filesystem::exists(copyPath)) << "the copy went once it was back";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copyPath).parent_path().parent_path()))
        << "with the folders made for it";
    EXPECT_EQ(olvex::test::SystemTarRead(m_archive, "docs/a.txt"), "alpha\nedited\n");
    EXPECT_EQ(olvex::test::SystemTarRead(m_archive, "b.txt"), "bravo\n");
}

TEST_F(SiblingToolCommands, AnUnchangedCopyStaysForAnEditorThatHandedItOn)
{
    StandIn("brindle64.exe");
    auto frame = MakeFrame();
    const std::string copyPath = OpenArchiveEntry(*frame, {{"a.txt", "alpha\n"}}, "a.txt");
    olvex::test::PumpWindowsUntil([] { return false; }, 1500);
    EXPECT_TRUE(std::filesystem::exists(copyPath));
    EXPECT_FALSE(frame->GetArchiveTempMap().OpenEntries().empty()) << "the running instance still edits it";
}

}  // namespace
