// The window's side of the comparison with the headless driver
// (compare-window.sh): starts the program's own application object and main
// frame (run under xvfb-run), types a folder and a text into the find-files
// panel, presses its Start button as the user does, and reports on standard
// error the seconds until the panel and the frame are back at rest, with the
// number of found lines in the result store, in peer_driver's form, and, as
// remote_find_driver tells them, whether the search ended incomplete (a line
// of its output carried the program's mark of that) and how many messages it
// gave (the lines it added to the Messages page, which go to standard error
// before that), and whether the list ends with its summary row.
//   window_find_driver [folder [text]]      defaults: /usr/share Copyright
// The search is literal and case-sensitive, of every file in every
// subfolder, hidden ones too, as `peer_driver find <folder> literal <text>`.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>

#include "FindWhat/OutputWindowMessage.h"
#include "QORThemes/wx/qorcombobox.h"
#include "app/frame/main.h"
#include "app/ovx.h"
#include "bench/DriverSupport.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "search/SearchResultDataStore.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

// The find-files panel's content mode ("Find files containing text").
constexpr int kContentModeRadio = 10970;

// A home, settings and temporary folder of its own, removed afterwards: the
// user's settings are never read or written.
class PrivateHome {
public:
    PrivateHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "olvex-window-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
        for (const char* folder : {"config", "data", "tmp"})
            std::filesystem::create_directories(m_path / folder);
        ::setenv("HOME", m_path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_path / "data").c_str(), 1);
        ::setenv("TMPDIR", (m_path / "tmp").c_str(), 1);
    }
    ~PrivateHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};

// The settings the panel shows when the frame is made: a literal,
// case-sensitive content search of every file, subfolders and hidden ones
// included, into the first result list.
void SeedSettings()
{
    SetupConfigPaths(wxString(), wxString());
    olvex::bench::UseFindSettings(olvex::bench::FindSyntax::Literal, std::string());
    ovConfig* settings = ovConfig::Get();
    settings->Setmode(0);
    settings->SetSearchFWPaths(wxArrayString());
    ovConfig::Release();  // written; the application reads them again
}

// The program's application object, which once started does what a user
// does in its find-files panel and closes the frame at the end of search.
class WindowDriverApp : public OvxApp {
public:
    static wxString folder;
    static wxString text;
    static int result;

    bool OnInit() override
    {
        if (!OvxApp::OnInit())
            return false;
        CallAfter(&WindowDriverApp::StartSearch);
        return true;
    }

private:
    void Command(wxWindow* control, wxEventType type)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(1);
        control->GetEventHandler()->ProcessEvent(event);
    }

    void StartSearch()
    {
        ovMain* frame = GetMainFrame();
        m_panel = frame->GetFinderSetup()->GetFWSetup();
        qorThemes::qorComboBox* where = m_panel->GetFindWhereBox();
        where->SetValue(folder);
        Command(where, wxEVT_TEXT_ENTER);
        auto* content = dynamic_cast<wxRadioButton*>(m_panel->FindWindow(kContentModeRadio));
        content->SetValue(true);
        Command(content, wxEVT_RADIOBUTTON);
        m_panel->GetFindWhatCtrl()->ChangeValue(text);
        frame->Bind(EVT_OUTPUT_REQUEST, &WindowDriverApp::NoteIncomplete, this);
        // Every event the search sends is followed by an idle turn, where
        // its end is seen without a timer of our own.
        Bind(wxEVT_IDLE, &WindowDriverApp::OnIdle, this);
        m_started = Clock::now();
        Command(m_panel->GetStartButton(), wxEVT_BUTTON);
        // The panel's own line that the search started is no message of it.
        m_linesBefore = frame->GetOutputSetup()->GetFindFilesOutput()->GetPageItemCount(ovFWOutput::kMessagesPage);
    }

    // Looks at the search's output on its way to the frame, which takes it
    // after this, for a line marked incomplete.
    void NoteIncomplete(qor::PayloadEvent& event)
    {
        event.Skip();
        wxClientData* payload = event.GetClientObject();
        if (const auto* message = dynamic_cast<const OutputWindowMessage*>(payload))
            for (const OUTWINSTRUCT& line : message->Lines)
                m_incomplete = m_incomplete || (line.flags & OUTPUT_INCOMPLETE) != 0;
        event.SetClientObject(payload);
    }

    // The message lines the search added, each printed on standard error.
    std::uint64_t SearchMessages(ovMain& frame) const
    {
        const wxArrayString lines =
            wxSplit(frame.GetOutputSetup()->GetFindFilesOutput()->GetMessagesText(), '\n', '\0');
        std::uint64_t messages = 0;
        for (size_t line = m_linesBefore; line < lines.size(); ++line) {
            if (lines[line].Strip(wxString::both).empty())
                continue;
            ++messages;
            std::fprintf(stderr, "%s\n", lines[line].Strip(wxString::trailing).utf8_str().data());
        }
        return messages;
    }

    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        ovMain* frame = GetMainFrame();
        if (m_ended || frame == nullptr || !m_panel->IsIdle() || !m_panel->IsSearchDone() ||
            frame->IsSearchRunning())
            return;
        m_ended = true;
        const double seconds = std::chrono::duration<double>(Clock::now() - m_started).count();
        const std::uint64_t lines = olvex::bench::CountFoundLines(*frame->GetResultStore(0));
        const std::uint64_t messages = SearchMessages(*frame);
        const bool summary = olvex::bench::EndsWithSummary(*frame->GetResultStore(0));
        std::fprintf(stderr, "window: count=%llu incomplete=%d summary=%d messages=%llu seconds=%.3f\n",
                     static_cast<unsigned long long>(lines), m_incomplete ? 1 : 0, summary ? 1 : 0,
                     static_cast<unsigned long long>(messages), seconds);
        result = 0;
        frame->Close(true);
    }

    FWSetup* m_panel = nullptr;
    std::uint64_t m_linesBefore = 0;
    bool m_incomplete = false;  // a line of the search's output was marked incomplete
    Clock::time_point m_started;
    bool m_ended = false;
};

wxString WindowDriverApp::folder = "/usr/share";
wxString WindowDriverApp::text = "Copyright";
int WindowDriverApp::result = 1;

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(WindowDriverApp);

int main(int argc, char** argv)
{
    if (argc > 3) {
        std::fprintf(stderr, "usage: window_find_driver [folder [text]]\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "window_find_driver: no display (run under xvfb-run)\n");
        return 1;
    }
    if (argc > 1)
        WindowDriverApp::folder = wxString::FromUTF8(argv[1]);
    if (argc > 2)
        WindowDriverApp::text = wxString::FromUTF8(argv[2]);
    try {
        PrivateHome home;
        SeedSettings();
        int programArgc = 1;  // the program's own command line stays empty
        wxEntry(programArgc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_find_driver: %s\n", error.what());
        return 1;
    }
    return WindowDriverApp::result;
}
