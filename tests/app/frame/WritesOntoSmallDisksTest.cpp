// Every file the program writes because a person asked for it, onto a disk
// that is full, one that fills midway and one that refuses to make files:
// the file is written whole, or the person is told in a message that names
// the file and the system's reason, with no part of the file left behind and
// an older file at its place kept byte for byte. Prints write their text into
// the run's folder first; there they meet the same disks.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/statusbr.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "QORThemes/dialogs/thememanagermodel.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "app/AppIds.h"
#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "search/SearchRequest.h"
#include "search/SearchResultDataStore.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/app/frame/FirstRowSelected.h"
#include "tests/app/frame/PreviewFrames.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

namespace fs = std::filesystem;
using olvex::test::ClosePreviewFrames;
using olvex::test::CountPreviewFrames;
using olvex::test::PumpWindowsUntil;
using olvex::test::ReadFile;
using olvex::test::ReadOnlyView;
using olvex::test::SmallDisk;
using olvex::test::TempDir;

// The messages the person was shown, from the frame and the theme manager.
using Messages = std::vector<wxString>;

// Questions are answered Yes; the Save As dialog answers `savePath`.
class AnsweringDialogs : public FrameDialogs {
public:
    AnsweringDialogs(Messages& messages, const wxString& savePath) : m_messages(messages), m_savePath(savePath) {}
    int MessageBox(const wxString& text, const wxString&, long style) override
    {
        if ((style & wxYES_NO) != 0)
            return wxYES;
        m_messages.push_back(text);
        return wxOK;
    }
    wxString AskSavePath(const wxString&) override { return m_savePath; }

private:
    Messages& m_messages;
    const wxString& m_savePath;
};

// A clipboard that takes nothing: every copy takes its way out into a file.
class RefusingClipboard : public TextClipboard {
public:
    bool SetText(const wxString&) override { return false; }
};

class ThemeHost : public qorThemes::ThemeManagerModel::Host {
public:
    explicit ThemeHost(Messages& messages) : m_messages(messages) {}
    void RefreshApplicationTheme() override {}
    void RefreshThemesMenu() override {}
    wxString GetDefaultThemeFolder() override { return wxString(); }
    wxString GetCustomThemeFolder() override { return wxString(); }
    void SetSelectedThemeName(const wxString&) override {}
    void ShowError(const wxString& message) override { m_messages.push_back(message); }
    void ShowThemeNameExists() override {}
    bool AskYesNo(const wxString&, const wxString&) override { return false; }

private:
    Messages& m_messages;
};

std::string MadeFolder(const std::string& path)
{
    fs::create_directories(path);
    return path;
}

enum class Disk { Full, Filling, ReadOnly };

const char* NameOf(Disk disk)
{
    return disk == Disk::Full ? "full" : disk == Disk::Filling ? "filling" : "read-only";
}

// One way a file comes to be written.
struct WritePath {
    const char* name;
    // The file lies where the person chose, else in the run's folder, named so.
    const char* runFile;
    // Written by a result store on its own thread.
    bool byStore;
    // A print preview: none may open on a file that was not written.
    bool preview;
    std::function<void()> run;
    // The whole text, where the window holds it; else the writers' own
    // tests check the text.
    std::function<wxString()> whole;
};

class WritesOntoSmallDisks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_runDisk.IsMounted())
            GTEST_SKIP() << m_runDisk.Reason();
        m_savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        m_savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        // The run's folder, where prints and the editor's copy are written,
        // lies on a disk of its own.
        setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        // Fresh settings but for the files searched and the text found.
        SetupConfigPaths(wxString(), wxString());
        ovConfig::Get()->SetFWFileType("*.*");
        ovConfig::Get()->SetFWSendResults(0);
        ovConfig::Get()->SetSearchSubdirectories(true);
        ovConfig::Get()->SetFWSearchCriteria(0);
        ovConfig::Get()->SetFindWhat("needle");
        m_frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1000, 700),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        m_frame->SetDialogs(std::make_unique<AnsweringDialogs>(m_messages, m_savePath));
        m_frame->SetClipboard(std::make_unique<RefusingClipboard>());
        m_frame->Show();
        if (qorThemes::ThemeLibrary::Get() == nullptr) {
            qorThemes::ThemeLibrary::Init(2);
            qorThemes::ThemeLibrary::Get()->InitDefaultThemes("Slate");
            m_ownThemes = true;
        }
    }
    void TearDown() override
    {
        if (m_frame == nullptr)
            return;
        ClosePreviewFrames();
        m_frame->Destroy();
        PumpWindowsUntil([] { return false; }, 50);
        if (m_ownThemes)
            qorThemes::ThemeLibrary::Done();
        ovConfig::Release();
        setenv("XDG_CONFIG_HOME", m_savedConfig.c_str(), 1);
        setenv("TMPDIR", m_savedTmp.c_str(), 1);
    }

    ovFWOutput* Output() { return m_frame->GetOutputSetup()->GetFindFilesOutput(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->ProcessWindowEvent(event);
    }
    // A find in files whose every file and line the commands write: each
    // file is long enough to fill part of a small disk on its own.
    void FindAndList()
    {
        for (int file = 0; file < 60; ++file) {
            std::string text;
            for (int line = 0; line < 60; ++line)
                text += "a needle on line " + std::to_string(line) + " of a file found with the others\n";
            m_dir.WriteFile("tree/a-file-with-a-long-name-found-by-the-search-" + std::to_string(file) + ".txt", text);
        }
        for (int message = 0; message < 200; ++message)
            Output()->AddMessage(wxString::Format("message %d of the Messages page, saved and printed whole", message));
        for (int group = 0; group < 100; ++group) {
            DuplicateFilePair pair;
            pair.First.FullPath = wxString::Format("/data/first/copy-%d.txt", group);
            pair.Second.FullPath = wxString::Format("/data/second/copy-%d.txt", group);
            pair.First.Size = pair.Second.Size = 1000 + group;
            qor::QueueDuplicateResult(m_frame->GetOutputSetup()->GetDuplicatesOutput(), wxString::Format("g%d", group),
                                      pair);
        }
        m_frame->GetResultStore(0)->EnableContentMode();
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        request.FindInFilesPaths.Add(wxString::FromUTF8(m_dir / "tree"));
        m_frame->SetSearchRunning(true);
        m_frame->BeginSearch(request);
        ASSERT_TRUE(PumpWindowsUntil(
            [&] {
                return !m_frame->IsSearchRunning() && m_frame->GetResultStore(0)->GetCount() >= 61 &&
                       m_frame->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 200;
            },
            60000));
        Output()->GetNotebook()->SetSelection(0);
        // The current row, whose file the copy of one file's results takes.
        ASSERT_TRUE(olvex::test::SelectFirstRow(*Output()->GetResultList(0)));
    }

    std::vector<WritePath> WritePaths()
    {
        auto onPage = [this](int page, int command) {
            return [this, page, command] {
                Output()->GetNotebook()->SetSelection(page);
                Command(command);
            };
        };
        auto inDuplicatesMode = [this](int command) {
            return [this, command] {
                ovConfig::Get()->Setmode(1);
                Command(command);
                ovConfig::Get()->Setmode(0);
            };
        };
        const int messages = ovFWOutput::kMessagesPage;
        const auto messagesText = [this] { return Output()->GetMessagesText(); };
        const auto duplicatesText = [this] {
            wxString text;
            ovConfig::Get()->Setmode(1);
            m_frame->GetOutputSetup()->GetText(text);
            ovConfig::Get()->Setmode(0);
            return text;
        };
        return {
            {"Save Result", nullptr, true, false, onPage(0, ID_FILE_SAVE_RESULT), {}},
            {"copy of the paths, way out", nullptr, true, false, onPage(0, 10023), {}},
            {"copy of the selected files with results, way out", nullptr, true, false, onPage(0, 10026), {}},
            {"copy of one file's results, way out", nullptr, false, false, onPage(0, 10032), {}},
            {"Save of the Messages page", nullptr, false, false, onPage(messages, ID_FILE_SAVE_RESULT), messagesText},
            {"Save of the duplicates list", nullptr, false, false, inDuplicatesMode(ID_FILE_SAVE_RESULT),
             duplicatesText},
            {"theme export", nullptr, false, false,
             [this] {
                 ThemeHost host(m_messages);
                 qorThemes::ThemeManagerModel themes(*qorThemes::ThemeLibrary::Get(), host);
                 themes.Open();
                 themes.Export(m_savePath);
             },
             {}},
            {"results opened in the editor", "Olvex_Results1.txt", false, false, onPage(0, 10028), {}},
            {"Print Preview of a result list", "PrintPreview.txt", true, true, onPage(0, ID_FILE_PRINT_PREVIEW), {}},
            {"Print Preview of the Messages page", "PrintPreview.txt", false, true,
             onPage(messages, ID_FILE_PRINT_PREVIEW), messagesText},
            {"Print Preview of the duplicates list", "PrintPreview.txt", false, true,
             inDuplicatesMode(ID_FILE_PRINT_PREVIEW), {}},
        };
    }

    // Runs `path` and waits until it has told something or, where the disk
    // has room, written its file (`target`) and shown its preview; then lets
    // anything else it would do come.
    void RunToItsEnd(const WritePath& path, const std::string& target, bool roomy)
    {
        const std::size_t before = m_messages.size();
        path.run();
        PumpWindowsUntil(
            [&] {
                return m_messages.size() > before ||
                       (roomy && fs::exists(target) && !Output()->GetResultList(0)->IsSaving() &&
                        (!path.preview || CountPreviewFrames() > 0));
            },
            30000);
        PumpWindowsUntil([] { return false; }, 200);
    }

    TempDir m_dir;
    SmallDisk m_runDisk{MadeFolder(m_dir / "tmp"), 32 * 1024 * 1024};
    Messages m_messages;
    wxString m_savePath;
    ovMain* m_frame = nullptr;
    bool m_ownThemes = false;
    std::string m_savedConfig;
    std::string m_savedTmp;
};

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(WritesOntoSmallDisks, AFileIsWrittenWholeOrThePersonIsToldWhyWithNothingPartLeft)
{
    FindAndList();
    const std::string runFolder = ovConfig::GetSessionTempDir(false).utf8_string();
    const std::string older = "older results, kept\r\n";
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        // Where the disk has room, the file as it is to be written.
        const std::string roomyTarget = path.runFile ? runFolder + "/" + path.runFile : m_dir / "roomy.txt";
        m_savePath = wxString::FromUTF8(roomyTarget);
        std::size_t before = m_messages.size();
        RunToItsEnd(path, roomyTarget, true);
        ASSERT_TRUE(fs::exists(roomyTarget)) << (m_messages.size() > before ? m_messages.back() : wxString());
        const std::string whole = ReadFile(roomyTarget);
        if (path.whole) {
            EXPECT_EQ(whole, path.whole().utf8_string()) << "written whole";
        }
        fs::remove(roomyTarget);
        ClosePreviewFrames();
        m_messages.resize(before);  // a preview without a print backend says so

        for (const Disk disk : {Disk::Full, Disk::Filling, Disk::ReadOnly}) {
            SCOPED_TRACE(NameOf(disk));
            // A person's file lies on a disk of its own, over an older file.
            const std::string folder = m_dir / (std::string("disk-") + NameOf(disk) + "-" + std::to_string(before));
            fs::create_directories(folder);
            std::unique_ptr<SmallDisk> own;
            if (!path.runFile) {
                own = std::make_unique<SmallDisk>(folder, 4 * 1024 * 1024);
                ASSERT_TRUE(own->IsMounted()) << own->Reason();
            }
            const std::string target = path.runFile ? runFolder + "/" + path.runFile : folder + "/results.txt";
            if (!path.runFile) {
                FILE* file = std::fopen(target.c_str(), "wb");
                ASSERT_NE(file, nullptr);
                std::fwrite(older.data(), 1, older.size(), file);
                std::fclose(file);
            }
            const SmallDisk& onDisk = path.runFile ? m_runDisk : *own;
            // Room for part of the file: half of it, in whole pages.
            const std::size_t room = std::max<std::size_t>(4096, whole.size() / 2 / 4096 * 4096);
            ASSERT_GT(whole.size(), room) << "the file must not fit";
            std::unique_ptr<ReadOnlyView> view;
            bool made = true;
            if (disk == Disk::Full)
                made = onDisk.FillLeaving(0);
            else if (disk == Disk::Filling)
                made = onDisk.FillLeaving(room);
            else if (path.runFile)
                made = (view = std::make_unique<ReadOnlyView>(runFolder))->IsMounted();
            else
                made = onDisk.MakeReadOnly();
            ASSERT_TRUE(made) << "the disk as the case needs it";

            m_savePath = wxString::FromUTF8(target);
            m_frame->GetStatusBar()->SetStatusText("before", 0);
            before = m_messages.size();
            RunToItsEnd(path, target, false);
            const int reason = disk == Disk::ReadOnly ? EROFS : ENOSPC;

            ASSERT_EQ(m_messages.size(), before + 1) << "told once";
            // What the program says, the file, the system's reason.
            const wxString& told = m_messages.back();
            const wxArrayString lines = wxSplit(told, '\n', '\0');
            ASSERT_GE(lines.size(), 3u) << told;
            EXPECT_EQ(lines[1], wxString::FromUTF8(target)) << told;
            EXPECT_EQ(lines[2], std::strerror(reason)) << told;
            if (path.preview && reason == ENOSPC) {
                EXPECT_TRUE(told.EndsWith("printing needs room there.\nTemporary folder: " +
                                          wxString::FromUTF8(m_dir / "tmp")))
                    << told;
            }
            EXPECT_EQ(CountPreviewFrames(), 0) << "no preview of a file that is not whole";
            if (path.byStore) {
                EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Not able to create file")
                    << "never the status of a good save";
            }

            view.reset();
            onDisk.Unfill();
            if (path.runFile) {
                EXPECT_FALSE(fs::exists(target)) << "no part of the file is left";
                for (const std::string& name : FilesIn(runFolder))
                    EXPECT_EQ(name.find(".staged-"), std::string::npos) << name;
            } else {
                EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"results.txt"}) << "no part of the file is left";
                EXPECT_EQ(ReadFile(target), older) << "the older file is kept";
            }
        }
    }
}

}  // namespace
