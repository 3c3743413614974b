// Every file the program writes because a person asked for it, onto a disk
// that is full, one that fills midway and one that refuses to make files:
// the file is written whole, or the person is told in a message that names
// the file and the system's reason, with no part of the file left behind and
// an older file at its place kept byte for byte, and the status bar says the
// file was not made. Prints write their text into the run's folder first;
// there they meet the same disks. A print into a file, from the File menu or
// from the print preview's own Print button, is printed into the run's folder
// first and put into place whole, as every other file.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>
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
#include "tests/app/frame/FirstRowSelected.h"
#include "tests/app/frame/PreviewFrames.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/support/PrinterRows.h"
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
using olvex::test::NamesIn;
using olvex::test::PumpWindowsUntil;
using olvex::test::ReadFile;
using olvex::test::ReadOnlyView;
using olvex::test::SmallDisk;
using olvex::test::TempDir;

// The messages the person was shown, from the frame and the theme manager,
// and the caption each was shown under.
using Messages = std::vector<wxString>;

// Questions are answered Yes; the Save As dialog answers `savePath`.
class AnsweringDialogs : public FrameDialogs {
public:
    AnsweringDialogs(Messages& messages, Messages& captions, const wxString& savePath)
        : m_messages(messages), m_captions(captions), m_savePath(savePath)
    {
    }
    int MessageBox(const wxString& text, const wxString& caption, long style) override
    {
        if ((style & wxYES_NO) != 0)
            return wxYES;
        m_messages.push_back(text);
        m_captions.push_back(caption + " (not the form of a failed write)");
        return wxOK;
    }
    void TellWriteFailure(const wxString& text, const wxString& caption) override
    {
        m_messages.push_back(text);
        m_captions.push_back(caption);
    }
    wxString AskSavePath(const wxString&) override { return m_savePath; }

private:
    Messages& m_messages;
    Messages& m_captions;
    const wxString& m_savePath;
};

// A clipboard that takes nothing: every copy takes its way out into a file.
class RefusingClipboard : public TextClipboard {
public:
    bool SetText(const wxString&) override { return false; }
};

class ThemeHost : public qorThemes::ThemeManagerModel::Host {
public:
    ThemeHost(Messages& messages, Messages& captions) : m_messages(messages), m_captions(captions) {}
    void RefreshApplicationTheme() override {}
    void RefreshThemesMenu() override {}
    wxString GetDefaultThemeFolder() override { return wxString(); }
    wxString GetCustomThemeFolder() override { return wxString(); }
    void SetSelectedThemeName(const wxString&) override {}
    void ShowError(const wxString& message) override
    {
        m_messages.push_back(message);
        m_captions.push_back("Error (not the form of a failed write)");
    }
    void TellWriteFailure(const wxString& text) override
    {
        m_messages.push_back(text);
        m_captions.push_back("Error");
    }
    void ShowThemeNameExists() override {}
    bool AskYesNo(const wxString&, const wxString&) override { return false; }

private:
    Messages& m_messages;
    Messages& m_captions;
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

// Picks the row that shows `name` in the dialog's list of printers.
bool PickPrinter(GtkWidget* dialog, const char* name)
{
    GtkTreeView* view = nullptr;
    GtkTreeIter row;
    if (!olvex::test::FindPrinterRow(dialog, name, view, row))
        return false;
    gtk_tree_selection_select_iter(gtk_tree_view_get_selection(view), &row);
    return true;
}

// Runs `answer` on `dialog` from a source of its own: a dialog that asks a
// further question runs a loop of its own, in which every source runs but
// the one that waits for it.
void AnswerSoon(GtkWidget* dialog, void (*answer)(GtkWidget*))
{
    struct Answer {
        GtkWidget* dialog;
        void (*answer)(GtkWidget*);
    };
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) {
            const auto* pending = static_cast<Answer*>(data);
            pending->answer(pending->dialog);
            return G_SOURCE_REMOVE;
        },
        new Answer{dialog, answer}, [](gpointer data) { delete static_cast<Answer*>(data); });
}

// Answers the desktop's print dialog as a person does: picks "Print to File"
// in its list of printers, presses Print and, asked whether to replace the
// file there, Replace. Ends once the dialogs are gone after Print.
gboolean PrintToFile(gpointer data)
{
    bool& pressed = *static_cast<bool*>(data);
    bool shown = false;
    GList* all = gtk_window_list_toplevels();
    for (GList* entry = all; entry != nullptr; entry = entry->next) {
        auto* window = GTK_WIDGET(entry->data);
        if (!gtk_widget_get_mapped(window))
            continue;
        if (GTK_IS_MESSAGE_DIALOG(window)) {
            shown = true;
            AnswerSoon(window, [](GtkWidget* asked) { gtk_dialog_response(GTK_DIALOG(asked), GTK_RESPONSE_ACCEPT); });
        } else if (GTK_IS_PRINT_UNIX_DIALOG(window)) {
            shown = true;
            if (gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(window)) == nullptr) {
                AnswerSoon(window,
                           [](GtkWidget* dialog) { PickPrinter(dialog, g_dgettext("gtk30", "Print to File")); });
            } else if (!pressed) {
                pressed = true;
                AnswerSoon(window, [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK); });
            }
        }
    }
    g_list_free(all);
    if (pressed && !shown) {
        delete &pressed;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

// Presses the Print button of the print preview now open, as its own window
// hands the press on; false when no preview is open.
bool PressPreviewPrint()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* preview = dynamic_cast<wxPreviewFrame*>(window);
        wxWindow* button = preview != nullptr && !window->IsBeingDeleted() && preview->GetControlBar() != nullptr
                               ? preview->GetControlBar()->FindWindow(wxID_PREVIEW_PRINT)
                               : nullptr;
        if (button == nullptr)
            continue;
        wxCommandEvent press(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
        return true;
    }
    return false;
}

// One way a file comes to be written.
struct WritePath {
    const char* name;
    // The file's name, where the person chose, or in the run's folder.
    const char* file;
    bool inRunFolder;
    // Who writes it: the window, a result store on its own thread, or the
    // desktop's printing, into the run's folder first.
    enum { Window, Store, Desktop } writer;
    // A print preview: none may open on a file that was not written.
    bool preview;
    // The title of the message that tells it: the result store's, the
    // frame's or the theme manager's.
    const char* caption;
    std::function<void()> run;
    // The whole text, where the window holds it; else the writers' own
    // tests check the text.
    std::function<wxString()> whole;
    // The person's file is a link to another file of its folder, which
    // holds the older text.
    bool ontoLink = false;
};

class WritesOntoSmallDisks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_runDisk.IsMounted())
            GTEST_SKIP() << m_runDisk.Reason();
        m_savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        m_savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        m_savedFolder = fs::current_path();
        // Printing offers the file printer alone: no print system runs here.
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        // The program keeps the toolkit's own errors quiet from its start.
        m_savedLogLevel = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_FatalError);
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        // The run's folder, where prints and the editor's copy are written,
        // lies on a disk of its own.
        setenv("TMPDIR", TemporaryFolder().c_str(), 1);
        // The editor is a stand-in that notes the file it was handed.
        const std::string record = EditorRecord();
        const std::string editor = m_dir.WriteFile(
            "bin/brindle64.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".part'\nmv '" + record + ".part' '" +
                                     record + "'\n");
        fs::permissions(editor, fs::perms::owner_all);
        m_dir.WriteFile("config/Qorsoft/registry.ini",
                        "[software\\microsoft\\windows\\currentversion\\app paths\\brindle64.exe]\n@=" + editor + "\n");
        // Fresh settings but for the files searched and the text found.
        SetupConfigPaths(wxString(), wxString());
        ovConfig::Get()->SetFWFileType("*.*");
        ovConfig::Get()->SetFWSendResults(0);
        ovConfig::Get()->SetSearchSubdirectories(true);
        ovConfig::Get()->SetFWSearchCriteria(0);
        ovConfig::Get()->SetFindWhat("needle");
        m_frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1000, 700),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        m_frame->SetDialogs(std::make_unique<AnsweringDialogs>(m_messages, m_captions, m_savePath));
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
        fs::current_path(m_savedFolder);
        wxLog::SetLogLevel(m_savedLogLevel);
    }

    ovFWOutput* Output() { return m_frame->GetOutputSetup()->GetFindFilesOutput(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->ProcessWindowEvent(event);
    }
    // Where the stand-in editor notes each file it was handed.
    std::string EditorRecord() { return m_dir / "editor-started"; }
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
        auto inDuplicatesMode = [this](std::function<void()> run) {
            return [this, run] {
                ovConfig::Get()->Setmode(1);
                run();
                ovConfig::Get()->Setmode(0);
            };
        };
        // The desktop's print dialog answered as a person answers it, for a
        // print into a file; the dialog offers the file its last print went
        // to, at first "output.pdf" in the current folder (the test's home
        // names no documents folder).
        auto intoFile = [this](std::function<void()> print) {
            return [this, print] {
                fs::current_path(m_dir / "chosen");
                g_timeout_add(50, PrintToFile, new bool(false));
                print();
            };
        };
        // The print preview of what `open` shows, then its own Print button.
        auto fromPreview = [](std::function<void()> open) {
            return [open] {
                open();
                ASSERT_TRUE(PumpWindowsUntil([] { return CountPreviewFrames() > 0; }, 60000)) << "no preview";
                ASSERT_TRUE(PressPreviewPrint());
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
        const char* const chosen = "results.txt";
        const char* const preview = "PrintPreview.txt";
        const char* const printed = "output.pdf";
        const char* const store = "Message";
        const char* const frame = "Olvex";
        return {
            {"Save Result", chosen, false, WritePath::Store, false, store, onPage(0, ID_FILE_SAVE_RESULT), {}},
            {"copy of the paths, way out", chosen, false, WritePath::Store, false, store, onPage(0, 10023), {}},
            {"copy of the selected files with results, way out", chosen, false, WritePath::Store, false, store,
             onPage(0, 10026), {}},
            {"copy of one file's results, way out", chosen, false, WritePath::Window, false, frame, onPage(0, 10032),
             {}},
            {"Save of the Messages page", chosen, false, WritePath::Window, false, frame,
             onPage(messages, ID_FILE_SAVE_RESULT), messagesText},
            {"Save of the duplicates list", chosen, false, WritePath::Window, false, frame,
             inDuplicatesMode([this] { Command(ID_FILE_SAVE_RESULT); }), duplicatesText},
            {"theme export", chosen, false, WritePath::Window, false, "Error",
             [this] {
                 ThemeHost host(m_messages, m_captions);
                 qorThemes::ThemeManagerModel themes(*qorThemes::ThemeLibrary::Get(), host);
                 themes.Open();
                 themes.Export(m_savePath);
             },
             {}},
            {"print to a file", printed, false, WritePath::Desktop, false, frame,
             intoFile(onPage(messages, ID_FILE_PRINT)), {}},
            {"print to a file onto a link", printed, false, WritePath::Desktop, false, frame,
             intoFile(onPage(messages, ID_FILE_PRINT)), {}, true},
            {"print to a file from the preview of a result list", printed, false, WritePath::Desktop, false, frame,
             intoFile(fromPreview(onPage(0, ID_FILE_PRINT_PREVIEW))), {}},
            {"print to a file from the preview of the Messages page", printed, false, WritePath::Desktop, false,
             frame, intoFile(fromPreview(onPage(messages, ID_FILE_PRINT_PREVIEW))), {}},
            {"print to a file from the preview of the duplicates list", printed, false, WritePath::Desktop, false,
             frame, inDuplicatesMode(intoFile(fromPreview([this] { Command(ID_FILE_PRINT_PREVIEW); }))), {}},
            {"results opened in the editor", "Olvex_Results1.txt", true, WritePath::Window, false, frame,
             onPage(0, 10028), {}},
            {"Print Preview of a result list", preview, true, WritePath::Store, true, frame,
             onPage(0, ID_FILE_PRINT_PREVIEW), {}},
            {"Print Preview of the Messages page", preview, true, WritePath::Window, true, frame,
             onPage(messages, ID_FILE_PRINT_PREVIEW), messagesText},
            {"Print Preview of the duplicates list", preview, true, WritePath::Window, true, frame,
             inDuplicatesMode([this] { Command(ID_FILE_PRINT_PREVIEW); }), {}},
        };
    }

    // Runs `path` and waits until it has told something or, where the disk
    // has room, written its file (`target`) and shown its preview; then lets
    // anything else it would do come.
    void RunToItsEnd(const WritePath& path, const std::string& target, bool roomy)
    {
        const std::size_t before = m_messages.size();
        // A store's save is over once the status bar answers it; the file
        // is in place before that answer comes.
        m_frame->GetStatusBar()->SetStatusText("before", 0);
        ASSERT_NO_FATAL_FAILURE(path.run());
        const auto saveAnswered = [&] {
            const wxString status = m_frame->GetStatusBar()->GetStatusText(0);
            return path.writer != WritePath::Store || status == "Ready" || status == "Not able to create file";
        };
        ASSERT_TRUE(PumpWindowsUntil(
            [&] {
                return saveAnswered() && (m_messages.size() > before ||
                                          (roomy && fs::exists(target) && (!path.preview || CountPreviewFrames() > 0)));
            },
            120000))
            << "neither told nor written";
        // What the answer queued after itself (a message, a preview) runs
        // before anything is counted.
        ASSERT_TRUE(PumpWindowsUntil([] { return !wxTheApp->HasPendingEvents(); }, 10000));
    }

    TempDir m_dir;
    // The temporary folder of every case: the desktop's printing takes it
    // once a process, at its first print, and spools each print there.
    static std::string TemporaryFolder()
    {
        static const TempDir folder;
        return MadeFolder(folder / "tmp");
    }
    SmallDisk m_runDisk{TemporaryFolder(), 32 * 1024 * 1024};
    Messages m_messages;
    Messages m_captions;
    wxString m_savePath;
    ovMain* m_frame = nullptr;
    bool m_ownThemes = false;
    std::string m_savedConfig;
    std::string m_savedTmp;
    fs::path m_savedFolder;
    wxLogLevel m_savedLogLevel = wxLOG_Max;
};

TEST_F(WritesOntoSmallDisks, AFileIsWrittenWholeOrThePersonIsToldWhyWithNothingPartLeft)
{
    FindAndList();
    const std::string runFolder = ovConfig::GetSessionTempDir(false).utf8_string();
    // The person chooses a file in this folder; each disk is mounted over it.
    const std::string chosen = MadeFolder(m_dir / "chosen");
    const std::string older = "older results, kept\r\n";
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        const std::string target = (path.inRunFolder ? runFolder : chosen) + "/" + path.file;
        // The file a link at the target names.
        const std::string linked = chosen + "/linked-" + path.file;
        m_savePath = wxString::FromUTF8(target);
        // Where the disk has room, the file as it is to be written.
        std::size_t before = m_messages.size();
        ASSERT_NO_FATAL_FAILURE(RunToItsEnd(path, target, true));
        ASSERT_TRUE(fs::exists(target)) << (m_messages.size() > before ? m_messages.back() : wxString());
        const std::string whole = ReadFile(target);
        if (path.whole) {
            EXPECT_EQ(whole, path.whole().utf8_string()) << "written whole";
        }
        if (path.writer == WritePath::Desktop) {
            EXPECT_EQ(whole.substr(0, 5), "%PDF-") << "a print";
            EXPECT_NE(whole.find("%%EOF", whole.size() - std::min<std::size_t>(whole.size(), 64)),
                      std::string::npos)
                << "a whole print";
        }
        if (path.file == std::string("Olvex_Results1.txt")) {
            EXPECT_TRUE(PumpWindowsUntil([this] { return fs::exists(EditorRecord()); }, 20000));
            EXPECT_EQ(ReadFile(EditorRecord()), target + "\n") << "the editor is handed the file written";
            fs::remove(EditorRecord());
        }
        fs::remove(target);
        ClosePreviewFrames();
        m_messages.resize(before);  // a preview without a print backend says so
        m_captions.resize(before);

        for (const Disk disk : {Disk::Full, Disk::Filling, Disk::ReadOnly}) {
            SCOPED_TRACE(NameOf(disk));
            // A person's file lies on a disk of its own, over an older file.
            std::unique_ptr<SmallDisk> own;
            if (!path.inRunFolder) {
                own = std::make_unique<SmallDisk>(chosen, 4 * 1024 * 1024);
                ASSERT_TRUE(own->IsMounted()) << own->Reason();
                std::ofstream(path.ontoLink ? linked : target, std::ios::binary) << older;
                if (path.ontoLink)
                    fs::create_symlink(fs::path(linked).filename(), target);
            }
            const SmallDisk& onDisk = path.inRunFolder ? m_runDisk : *own;
            // Room for part of the file: half of it, in whole pages.
            const std::size_t room = std::max<std::size_t>(4096, whole.size() / 2 / 4096 * 4096);
            ASSERT_GT(whole.size(), room) << "the file must not fit";
            std::unique_ptr<ReadOnlyView> view;
            bool made = true;
            if (disk == Disk::Full)
                made = onDisk.FillLeaving(0);
            else if (disk == Disk::Filling)
                made = onDisk.FillLeaving(room);
            else if (path.inRunFolder)
                made = (view = std::make_unique<ReadOnlyView>(runFolder))->IsMounted();
            else
                made = onDisk.MakeReadOnly();
            ASSERT_TRUE(made) << "the disk as the case needs it";

            before = m_messages.size();
            ASSERT_NO_FATAL_FAILURE(RunToItsEnd(path, target, false));
            const int reason = disk == Disk::ReadOnly ? EROFS : ENOSPC;

            ASSERT_EQ(m_messages.size(), before + 1) << "told once";
            // What the program says, the file, the system's reason, in the
            // form of every failed write under the title of its road.
            const wxString& told = m_messages.back();
            EXPECT_EQ(m_captions.back(), path.caption) << told;
            const wxArrayString lines = wxSplit(told, '\n', '\0');
            ASSERT_GE(lines.size(), 3u) << told;
            EXPECT_EQ(lines[1], wxString::FromUTF8(target)) << told;
            EXPECT_TRUE(lines[2].EndsWith(std::strerror(reason))) << told;
            if (path.preview && reason == ENOSPC) {
                EXPECT_TRUE(told.EndsWith("printing needs room there.\nTemporary folder: " +
                                          wxString::FromUTF8(TemporaryFolder())))
                    << told;
            }
            if (!path.preview) {
                ClosePreviewFrames();
            }
            EXPECT_EQ(CountPreviewFrames(), 0) << "no preview of a file that is not whole";
            if (path.caption != std::string("Error")) {
                EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Not able to create file")
                    << "never the status of a good save";
            }
            if (path.writer == WritePath::Desktop) {
                EXPECT_EQ(wxLog::GetLogLevel(), wxLOG_FatalError) << "the log as quiet as before the print";
            }

            view.reset();
            onDisk.Unfill();
            if (path.inRunFolder) {
                EXPECT_FALSE(fs::exists(target)) << "no part of the file is left";
                for (const std::string& name : NamesIn(runFolder))
                    EXPECT_EQ(name.find(".staged-"), std::string::npos) << name;
            } else if (path.ontoLink) {
                EXPECT_EQ(NamesIn(chosen), (std::vector<std::string>{fs::path(linked).filename(), path.file}))
                    << "no part of the file is left";
                EXPECT_TRUE(fs::is_symlink(target)) << "the link stays";
                EXPECT_TRUE(ReadFile(linked) == older) << "the file the link names is kept";
            } else {
                EXPECT_EQ(NamesIn(chosen), std::vector<std::string>{path.file}) << "no part of the file is left";
                EXPECT_TRUE(ReadFile(target) == older) << "the older file is kept";
            }
        }
    }
    // An editor started for a file that was not written would have noted it
    // long since, while the rows after it ran.
    EXPECT_FALSE(fs::exists(EditorRecord())) << "no editor for a file not written";
}

// A print into a file is printed into the run's folder first: where that
// disk has room for the text to print but not for the print, the person is
// told which file was not made and that the temporary folder is full, and
// the older file stays as it was.
TEST_F(WritesOntoSmallDisks, APrintIntoAFileWithTheTemporaryDiskFillingIsToldAndKeepsTheOlderFile)
{
    FindAndList();
    const std::string chosen = MadeFolder(m_dir / "chosen");
    const std::string target = chosen + "/output.pdf";
    const std::string older = "an older print, kept\n";
    std::ofstream(target, std::ios::binary) << older;
    // Room for the Messages page's text, a few pages, not for its print.
    ASSERT_TRUE(m_runDisk.FillLeaving(Output()->GetMessagesText().length() / 4096 * 4096 + 8192));
    fs::current_path(chosen);
    g_timeout_add(50, PrintToFile, new bool(false));
    Output()->GetNotebook()->SetSelection(ovFWOutput::kMessagesPage);
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(PumpWindowsUntil([this] { return !m_messages.empty(); }, 60000)) << "not told";
    m_runDisk.Unfill();
    ASSERT_EQ(m_messages.size(), 1u);
    const wxArrayString lines = wxSplit(m_messages[0], '\n', '\0');
    ASSERT_EQ(lines.size(), 5u) << m_messages[0];
    EXPECT_EQ(lines[0], "Not able to create file");
    EXPECT_EQ(lines[1], wxString::FromUTF8(target));
    EXPECT_TRUE(lines[2].EndsWith(std::strerror(ENOSPC))) << lines[2];
    EXPECT_EQ(lines[4], "Temporary folder: " + wxString::FromUTF8(TemporaryFolder()));
    EXPECT_EQ(m_captions[0], "Olvex");
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Not able to create file");
    EXPECT_EQ(NamesIn(chosen), std::vector<std::string>{"output.pdf"});
    EXPECT_TRUE(ReadFile(target) == older) << "the older file is kept";
    for (const std::string& name : NamesIn(ovConfig::GetSessionTempDir(false).utf8_string()))
        EXPECT_EQ(name.find("PrintToFile"), std::string::npos) << "the print's own copy is taken away";
}

}  // namespace
