// An entry of a tar archive opened in the desktop's program for its type: the
// program hands the file on and ends at once, so the frame watches the copy,
// and every save of it goes back into the archive. A program of its own: the
// desktop database it sets up is read once per process.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include "app/AppIds.h"
#include "app/frame/FrameDialogs.h"
#include "app/frame/main.h"
#include "config/ovConfig.h"
#include "tests/FindWhat/TarFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::PumpWindowsUntil;

class RecordingDialogs : public FrameDialogs {
public:
    explicit RecordingDialogs(std::vector<wxString>& messages) : m_messages(messages) {}
    int MessageBox(const wxString& text, const wxString& caption, long) override
    {
        m_messages.push_back(caption + ": " + text);
        return wxOK;
    }
    wxString AskSavePath(const wxString&) override { return wxString(); }

private:
    std::vector<wxString>& m_messages;
};

TEST(DefaultProgramEdit, EverySaveOfTheCopyGoesBackIntoTheArchive)
{
    olvex::test::TempDir dir;
    // The desktop's program for plain text writes down the file it got,
    // appends a line to it and ends.
    const std::string record = dir / "opened";
    const std::string program = dir.WriteFile(
        "bin/stand-in-editor", "#!/bin/sh\nprintf 'edited\\n' >> \"$1\"\nprintf '%s' \"$1\" > '" + record + "'\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    dir.WriteFile("data/applications/stand-in-editor.desktop",
                  "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + program + " %f\nMimeType=text/plain;\n");
    dir.WriteFile("config/mimeapps.list", "[Default Applications]\ntext/plain=stand-in-editor.desktop\n");
    std::filesystem::create_directories(dir / "share");
    std::filesystem::create_symlink("/usr/share/mime", dir / "share/mime");
    std::filesystem::create_directories(dir / "tmp");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir / "share").c_str(), 1);
    setenv("TMPDIR", (dir / "tmp").c_str(), 1);

    SetupConfigPaths(wxString(), wxString());
    auto* frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(900, 700),
                             wxDEFAULT_FRAME_STYLE);
    std::vector<wxString> messages;
    frame->SetDialogs(std::make_unique<RecordingDialogs>(messages));

    const std::string archive = dir / "pack.tar";
    std::ofstream(archive, std::ios::binary) << olvex::test::MakeRawTar({{"docs/e.txt", "alpha\n"}, {"b.txt", "bravo\n"}});
    ArchiveTempMap& archives = frame->GetArchiveTempMap();
    archives.SetOpenRoutineFlag(false);
    archives.AddOpenEntry(wxString::FromUTF8(archive), "docs/e.txt");
    ASSERT_TRUE(archives.RunArchiveEntryOperation(wxString::FromUTF8(archive), wxArrayString(1, "docs/e.txt"),
                                                  ARCHIVE_OP_OPEN, wxString()));
    const auto holds = [&](const std::string& text) {
        return PumpWindowsUntil([&] { return olvex::test::SystemTarRead(archive, "docs/e.txt") == text; }, 20000);
    };
    EXPECT_TRUE(holds("alpha\nedited\n")) << olvex::test::SystemTarRead(archive, "docs/e.txt");
    EXPECT_EQ(olvex::test::SystemTarRead(archive, "b.txt"), "bravo\n");
    ASSERT_TRUE(std::filesystem::exists(record));
    const std::string copy = olvex::test::ReadFile(record);

    // Saved again while the program still has it.
    std::ofstream(copy, std::ios::app) << "again\n";
    EXPECT_TRUE(holds("alpha\nedited\nagain\n")) << olvex::test::SystemTarRead(archive, "docs/e.txt");
    EXPECT_TRUE(messages.empty());

    // A second entry, saved once and put back: its copy goes when the frame
    // closes.
    archives.AddOpenEntry(wxString::FromUTF8(archive), "b.txt");
    ASSERT_TRUE(archives.RunArchiveEntryOperation(wxString::FromUTF8(archive), wxArrayString(1, "b.txt"),
                                                  ARCHIVE_OP_OPEN, wxString()));
    ASSERT_TRUE(PumpWindowsUntil([&] { return olvex::test::SystemTarRead(archive, "b.txt") == "bravo\nedited\n"; },
                                 20000));
    const std::string putBackCopy = olvex::test::ReadFile(record);
    ASSERT_NE(putBackCopy, copy);

    // With the archive gone the save cannot go back: the user is told once,
    // and the copy keeps the edit.
    std::filesystem::remove(archive);
    std::ofstream(copy, std::ios::app) << "third\n";
    ASSERT_TRUE(PumpWindowsUntil([&] { return !messages.empty(); }, 20000));
    PumpWindowsUntil([] { return false; }, 1500);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find("Olvex: Error: "), wxNOT_FOUND) << messages[0];
    EXPECT_NE(messages[0].Find("could not be put back"), wxNOT_FOUND) << messages[0];
    EXPECT_EQ(olvex::test::ReadFile(copy), "alpha\nedited\nagain\nthird\n");

    wxWeakRef<ovMain> closing(frame);
    frame->Close(true);
    ASSERT_TRUE(PumpWindowsUntil([&] { return !closing; }, 20000));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(putBackCopy).parent_path()));
    EXPECT_EQ(olvex::test::ReadFile(copy), "alpha\nedited\nagain\nthird\n") << "the copy that did not go back stays";
    ovConfig::Release();
}

}  // namespace
