#include "app/ovx.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>
#include <wx/sysopt.h>
#include <wx/stopwatch.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include "app/AppCrashReport.h"
#include "app/AppEvents.h"
#include "app/AppIPC.h"
#include "app/AppIds.h"
#include "app/AppWindowRect.h"
#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/appimagelists.h"
#include "commands/CommandIds.h"
#include "commands/CommandTable.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/common/dlgAbout.h"
#include "dialogs/explorer/ovBrowseDialog.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "app/frame/main.h"
#include "platform/FileAssociation.h"
#include "platform/FileNameConversion.h"
#include "platform/FolderDeletion.h"
#include "platform/InPlaceFile.h"
#include "platform/MallocArenas.h"
#include "platform/OuterFrame.h"
#include "platform/PrivateTempFolder.h"
#include "platform/RunFolderMark.h"
#include "platform/StartupNotices.h"
#include "protocols/NetStartup.h"
#include "util/thread.h"
#include "util/ApplicationLog.h"
#include "util/LogRecord.h"
#include "util/FolderPicker.h"
#include "util/SystemHelpers.h"
#include "dialogs/themes/ThemeFolders.h"

namespace {

const char* const kInstancePrefix = "4FB1C19C-1DC6-4550-8535-61B38FE55A24-OVX-";
const char* const kDefaultTheme = "Slate";
// The interface language of this build.
constexpr int kBuildLanguage = wxLANGUAGE_ENGLISH;

void LogLine(const wxString& text)
{
    OVLOG(true) << text << std::endl;
}

void LogTime(const char* label, const wxStopWatch& watch)
{
    OVLOG(true) << wxString::Format("%s%.2f", label, watch.Time() / 1000.0) << std::endl;
}

// The log line of a step of the removal of ended runs' folders, up to the
// folder's path.
const char* EndedRunFolderLine(platform::EndedRunFolderStep step)
{
    switch (step) {
    case platform::EndedRunFolderStep::Removing:
        return "Removing the temporary folder of an ended run: ";
    case platform::EndedRunFolderStep::Removed:
        return "Removed the temporary folder of an ended run: ";
    case platform::EndedRunFolderStep::KeptMounted:
        return "Kept the temporary folder of an ended run, as something is mounted inside it (another file system, "
               "or a folder or file mounted there); that is left as it is, and so is the folder, marked for a later "
               "start: ";
    case platform::EndedRunFolderStep::KeptUnremoved:
        return "Kept the temporary folder of an ended run, as it, or an entry in it, could not be removed; it is "
               "tried again at the next start: ";
    case platform::EndedRunFolderStep::KeptStopped:
        return "Kept the temporary folder of an ended run, as its removal was stopped because the program ends; the "
               "rest goes at the next start: ";
    }
    return "";
}

// `text` broken at blanks into lines of at most 600 pixels in the font of
// the toolkit's message box; a word wider than that keeps a line of its own.
// Measured on a memory device: the box has no window to measure with before
// it is shown, and asking it then makes the toolkit complain.
wxString WrappedForBox(const wxString& text)
{
    const int width = wxWindow::FromDIP(600, nullptr);
    wxBitmap surface(1, 1);
    wxMemoryDC dc(surface);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxString wrapped;
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        if (!wrapped.empty())
            wrapped += '\n';
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            const wxString longer = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && dc.GetTextExtent(longer).x > width) {
                wrapped += line + '\n';
                line = word;
            } else {
                line = longer;
            }
        }
        wrapped += line;
    }
    return wrapped;
}

// How long a termination request waits for the program to close as its
// close box would, before the settings are saved and the process ends.
constexpr std::chrono::seconds kTerminationGrace{4};

// A termination request (log-out, a kill from the desktop) closes the main
// frame as its close box would, so that settings and results are kept. A
// modal dialog open then (the start-up notices, say) would hold the close:
// it ends as if cancelled. The request is the session's end: the program
// ends with the frame, whatever other window of it is still open. Called on
// the watch's thread.
void EndModalDialogs()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

void AskToClose()
{
    wxTheApp->CallAfter([] {
        EndModalDialogs();
        auto* application = dynamic_cast<OvxApp*>(wxTheApp);
        ovMain* frame = application != nullptr ? application->GetMainFrame() : nullptr;
        if (frame == nullptr) {
            wxTheApp->ExitMainLoop();
            return;
        }
        frame->SetQuitFlag(true);
        frame->CloseFromOutside();
    });
}

// The program did not close in time (its main thread busy, a modal window in
// the way): the settings as they stand are saved, the run folder goes, and
// the process ends. A file being written where it is (a save onto a second
// hard link) is finished first: ended part-way, it would be left cut.
void EndWithoutTheMainThread()
{
    if (platform::InPlaceFile::ChangesUnderWay() > 0) {
        LogLine("A termination request waits for a file being written where it is.");
        while (platform::InPlaceFile::ChangesUnderWay() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    LogLine("No close within the grace after a termination request: settings saved, program ended.");
    ovConfig* config = ovConfig::Get();
    {
        const auto lock = config->LockFields();
        config->Save();
    }
    const wxString runFolder = ovConfig::GetSessionTempDir(false);
    if (!runFolder.empty())
        DeleteFolderTree(runFolder, true);
    ::_exit(0);
}

// The notices kept so far, logged and joined for one box; empty when none.
wxString TakeNotices()
{
    wxString text;
    for (const wxString& notice : platform::TakeStartupNotices()) {
        LogLine("Start-up notice: " + notice);
        text << (text.empty() ? "" : "\n\n") << notice;
    }
    return text;
}

}  // namespace

bool OvxApp::s_handedOver = false;

// clang-format off
wxBEGIN_EVENT_TABLE(OvxApp, wxApp)
    EVT_MENU(wxID_EXIT, OvxApp::OnExitCommand)
    EVT_CUSTOM(wxEVT_QUERY_END_SESSION, wxID_ANY, OvxApp::OnSkip)
    EVT_CUSTOM(wxEVT_END_SESSION, wxID_ANY, OvxApp::OnSkip)
    EVT_MENU(wxID_ABOUT, OvxApp::OnAbout)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, OvxApp::OnFileHistory)
    EVT_MENU(ID_NET_ACCOUNT_MANAGER, OvxApp::OnNetCommand)
    EVT_UPDATE_UI(ID_NET_ACCOUNT_MANAGER, OvxApp::OnUpdateNetCommands)
    EVT_MENU(ID_NET_BROWSE, OvxApp::OnNetCommand)
    EVT_UPDATE_UI(ID_NET_BROWSE, OvxApp::OnUpdateNetCommands)
wxEND_EVENT_TABLE()
// clang-format on

OvxApp::OvxApp()
{
    wxLog::SetLogLevel(wxLOG_FatalError);
    wxHandleFatalExceptions();
    // The log file opens once this start knows it is the one instance.
    if (PrepareApplicationLog(false))
        m_logFileReady = true;
    Bind(EVT_IPC_REQUEST, &OvxApp::OnIPCRequest, this);
}

OvxApp::~OvxApp() = default;

void OvxApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    AddCommandLineOptions(parser);
}

bool OvxApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    return ReadCommandLine(parser, m_commandLine);
}

bool OvxApp::Initialize(int& argc, wxChar** argv)
{
    // Before the toolkit starts its own threads.
    platform::ShareMallocArenas();
    if (!wxApp::Initialize(argc, argv))
        return false;
    // The toolkit chooses its own file-name conversion as it starts (from
    // G_FILENAME_ENCODING or the locale, which may be a one-byte code page):
    // ours replaces it, before any other thread runs, so that every name
    // keeps its bytes whatever the environment says.
    platform::UseLosslessFileNames();
    return true;
}

bool OvxApp::OnInit()
{
    try {
        wxStopWatch total;
        LogLine("Initializing application...");
        const wxString instanceName = wxFileName::GetTempDir() + wxFILE_SEP_PATH + kInstancePrefix + wxGetUserId();

        LogLine("Begin wxApp initialization...");
        if (!wxApp::OnInit()) {
            LogLine("wxApp initialization failed");
            return false;
        }
        LogLine("wxApp initialization succeeded");

        LogLine("Initializing the theme library.");
        qorThemes::ThemeLibrary::Init(2);
        LogLine("Initializing base application.");
        BaseInit();
        LogLine("Initializing language resources.");
        InitLanguage();
        LogLine("Initializing IPC communication layer.");
        if (!InitIPC(instanceName)) {
            s_handedOver = true;
            HoldApplicationLogLines(false);
            return false;
        }
        if (m_logFileReady)
            OpenApplicationLog();
        if (!m_runningLock.Take())
            LogLine("The running mark cannot be taken: documents will not be extracted.");
        RemoveEndedRunFolders();
        LogLine("Initializing platform specific features.");
        wxSystemOptions::SetOption("msw.remap", 0);

        wxStopWatch step;
        LogLine("Initializing network manager.");
        qor::NetInitialize(ovConfig::GetSessionTempDir(false));
        LogTime("Net Init Time: ", step);

        step.Start();
        LogLine("Initializing image handlers.");
        wxInitAllImageHandlers();
        CreateAppImageLists();
        // Folders are picked in the program's own browse dialog.
        SetFolderPickerPrompts(&BrowseDialogPrompts());
        LogTime("Image Init Time: ", step);

        ovConfig* config = ovConfig::Get();
        ApplyApplicationLogSetting(config->GetEnableApplicationLog() && m_logFileReady);
        if (m_commandLine.addFindPaths)
            config->Setmode(0);
        else if (m_commandLine.addDuplicatePaths)
            config->Setmode(1);

        qorThemes::ThemeLibrary* themes = qorThemes::ThemeLibrary::Get();
        LogLine("Init hard-coded default themes.");
        themes->InitDefaultThemes(kDefaultTheme);
        LogLine("Load default theme overrides.");
        qorThemes::LoadDefaultThemeOverrides(GetDefaultThemeFolder());
        LogLine("Load custom themes.");
        qorThemes::LoadCustomThemes(GetCustomThemeFolder());
        const wxString selected = config->GetSelectedTheme();
        if (!selected.empty())
            for (auto entry = themes->begin(); entry != themes->end(); ++entry)
                if (wxString::FromUTF8((*entry)->name) == selected) {
                    themes->SetCurrentIterator(entry);
                    break;
                }

        step.Start();
        LogLine("Creating main application window.");
        m_mainFrame = CreateMainWindow(true);
        m_mainFrame->RefreshLayout();
        LogTime("Main Window Creation Time: ", step);
        m_terminationWatch =
            std::make_unique<TerminationWatch>(AskToClose, EndWithoutTheMainThread, kTerminationGrace);

        LogLine("Application initialization complete.");
        HandOffCommandLine();
        // The notices go over the frame once the desktop has put it up and
        // activated it: a box shown before would end up under the frame. A
        // desktop that activates no window gets them after two seconds.
        m_mainFrame->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
            event.Skip();
            if (event.GetActive())
                CallAfter(&OvxApp::ShowStartupNotices);
        });
        m_noticeTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowStartupNotices(); });
        m_noticeTimer.StartOnce(2000);
        LogTime("Total Startup Time: ", total);
        return true;
    } catch (const std::runtime_error& error) {
        LogLine(wxString("Received runtime_error: ") + error.what());
        LogLine("Exiting application now.");
        return false;
    }
}

void OvxApp::BaseInit()
{
    SetAppName("Olvex");
    LogLine("ovConfig initialization.");
    SetupConfigPaths(argc > 0 ? argv[0] : wxString(), wxString());
    if (ovConfig::Get()->WasReset()) {
        for (int scheme = 0; scheme < 5; ++scheme) {
            wxString keyMap;
            GetKeyMapFilePath(scheme, keyMap);
            if (wxFileExists(keyMap))
                wxRemoveFile(keyMap);
        }
    }
    for (const auto& [folder, message] : {std::pair{GetDefaultThemeFolder(), "Creating default theme directory: "},
                                          std::pair{GetCustomThemeFolder(), "Creating custom theme directory: "}}) {
        if (!wxDirExists(folder)) {
            LogLine(message + folder);
            wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        }
    }
    LogLine("Load configuration settings.");
}

// A large folder takes seconds to delete: the start does not wait for it,
// nor the exit (OnExit stops it; the rest goes at the next start).
void OvxApp::RemoveEndedRunFolders()
{
    m_endedRunFolders = std::jthread([this, parents = ovConfig::Get()->GetRunFolderParents(),
                                      isRunFolderName = ovConfig::RunFolderNameTest()](std::stop_token stop) {
        const auto isStopped = [&stop] { return stop.stop_requested(); };
        const auto tell = [](const wxString& folder, platform::EndedRunFolderStep step) {
            OVLOG(true) << EndedRunFolderLine(step) << folder << std::endl;
        };
        for (const wxString& parent : parents)
            platform::RemoveEndedRunFolders(parent, isRunFolderName, isStopped, tell);
        m_endedRunFoldersDone = true;
    });
}

void OvxApp::GetKeyMapFilePath(int scheme, wxString& path) const
{
    static const char* const suffixes[] = {"_GNOME", "_KDE", "", "_EMACS", "_OSX"};
    if (scheme < 0 || scheme > 4)
        return;
    path = ovConfig::GetConfigDir(true) + GetAppName() + suffixes[scheme] + ".ovk";
}

wxString OvxApp::GetDefaultThemeFolder() const
{
    return ::GetDefaultThemeFolder();
}

wxString OvxApp::GetCustomThemeFolder() const
{
    return ::GetCustomThemeFolder();
}

ovMain* OvxApp::CreateMainWindow(bool show)
{
    ovConfig* config = ovConfig::Get();
    MainWindowPlacement placement;
    placement.saved = config->GetState();
    const wxSize screen = wxGetDisplaySize();
    placement.screenWidth = screen.GetWidth();
    placement.screenHeight = screen.GetHeight();
    placement.scalePercent = qorThemes::GetDpiScalePercent();
    placement.firstStart = config->IsNewVolatileStore();
    placement.systemLanguage = wxLocale::GetSystemLanguage();
    placement.previousLanguage = config->GetPrevLangId();
    const ovConfigRect rect = ComputeMainWindowRect(placement);
    config->SetPrevLangId(placement.systemLanguage);

    long style = wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU;
    if (config->GetStartMaximized())
        style |= wxMAXIMIZE;
    auto* frame =
        new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxPoint(rect.x, rect.y), wxSize(rect.width, rect.height), style);
    const wxRect actual = frame->GetRect();
    config->SetState({actual.x, actual.y, actual.width, actual.height});
    if (placement.firstStart)
        config->SetThemeManagerDialogPosition(ScaleRectForFirstStart(
            config->GetThemeManagerDialogPosition(), placement.scalePercent, placement.screenWidth,
            placement.screenHeight));

    // A monitor was removed since the last run: keep the frame on the one left.
    const int displays = static_cast<int>(wxDisplay::GetCount());
    if (displays <= 1 && config->GetDisplayMonitorsCount() - displays >= 1) {
        const wxRect work = wxDisplay(0u).GetClientArea();
        frame->SetSize(std::min(actual.width, work.width), std::min(actual.height, work.height));
        if (!work.Contains(actual.GetPosition()))
            frame->Move(work.GetPosition());
    }
    if (config->GetStartMaximized())
        frame->Maximize();
    if (show) {
        // Some window managers place a new window where they like: once it
        // is shown, a move request puts it back where it was left.
        if (!frame->IsMaximized() && (rect.x != -1 || rect.y != -1))
            platform::PlaceOuterFrameWhenShown(*frame, frame->GetPosition());
        frame->Show();
    }
    frame->ResetStatusBar(config->Getmode());
    return frame;
}

void OvxApp::ShowStartupNotices()
{
    const wxString text = TakeNotices();
    if (text.empty())
        return;
    // The toolkit's own box, not the desktop's: a termination request can
    // end it. That box does not wrap its text, so it is wrapped here.
    wxGenericMessageDialog box(m_mainFrame, text, _("Olvex: Warning"), wxOK | wxICON_WARNING);
    box.SetMessage(WrappedForBox(text));
    box.ShowModal();
}

void OvxApp::CloseMainWindow(bool exitApplication)
{
    if (m_mainFrame != nullptr) {
        ovConfig* config = ovConfig::Get();
        config->SetDisplayMonitorsCount(static_cast<int>(wxDisplay::GetCount()));
        m_mainFrame->Destroy();
        m_mainFrame = nullptr;
    }
    if (exitApplication) {
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        AddPendingEvent(exit);
    }
}

void OvxApp::OnExitCommand(wxCommandEvent& event)
{
    if (m_mainFrame != nullptr) {
        m_mainFrame->OnExitCommand(event);
        return;
    }
    ExitMainLoop();
}

void OvxApp::OnAbout(wxCommandEvent& /*event*/)
{
    dlgAbout about(nullptr, 10000, _("About..."), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    about.ShowModal();
}

int OvxApp::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (m_mainFrame != nullptr && (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP))
        m_mainFrame->OnKeyHook(static_cast<wxKeyEvent&>(event));
    const int id = event.GetId();
    const int stock = MapCommandIdToStockId(id);
    if (stock != id)
        event.SetId(stock);
    return Event_Skip;
}

int OvxApp::OnExit()
{
    // The program ends on its own from here, within the workers' bound.
    const bool terminating = m_terminationWatch != nullptr && m_terminationWatch->WasRequested();
    m_terminationWatch.reset();
    // What the removal of ended runs' folders has not done yet waits for the
    // next start: a folder it stops in keeps its mark.
    m_endedRunFolders.request_stop();
    if (m_endedRunFolders.joinable() && !m_endedRunFoldersDone)
        LogLine("The program ends once the removal of ended runs' folders has stopped.");
    // Detached workers may still be inside the toolkit for a moment after
    // their exit events; nothing is torn down before they are gone.
    qor::qorRegisteredThread::WaitUntilAllEnded(std::chrono::seconds(10));
    if (m_endedRunFolders.joinable())
        m_endedRunFolders.join();
    qor::NetCleanup();
    LogLine("Network layer released.");
    const wxString runFolder = ovConfig::GetSessionTempDir(false);
    ovConfig::Release();
    if (terminating) {
        // A termination request waits for no answer: what went wrong (a
        // save that failed) is only logged.
        TakeNotices();
    } else {
        // A termination request while the box waits ends the program.
        const TerminationWatch watch([] { wxTheApp->CallAfter([] { EndModalDialogs(); }); }, [runFolder] {
            if (!runFolder.empty())
                DeleteFolderTree(runFolder, true);
            ::_exit(0);
        }, kTerminationGrace);
        ShowStartupNotices();
    }
    if (!runFolder.empty())
        DeleteFolderTree(runFolder, true);
    DestroyAppImageLists();
    qorThemes::ThemeLibrary::Done();
    m_ipcServer.reset();
    return 0;
}

void OvxApp::OnFileHistory(wxCommandEvent& /*event*/)
{
    ShowMainWindow();
}

void OvxApp::ShowMainWindow()
{
    if (m_mainFrame == nullptr)
        m_mainFrame = CreateMainWindow(false);
    SetTopWindow(m_mainFrame);
    m_mainFrame->Show();
}

// The remote commands of a window whose events do not pass the main frame
// (a toolbar floating in a window of its own) end here.
void OvxApp::OnNetCommand(wxCommandEvent& event)
{
    ShowMainWindow();
    if (event.GetId() == ID_NET_ACCOUNT_MANAGER)
        m_mainFrame->OnAccountManager(event);
    else
        m_mainFrame->OnNetBrowse(event);
}

void OvxApp::OnUpdateNetCommands(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Skip();
}

void DeleteFolderTree(const wxString& path, bool recursive)
{
    if (recursive)
        platform::DeleteFolderContents(path);
    rmdir(platform::NativeName(path));
}

bool OvxApp::ShellOpen(const wxString& path)
{
    // The desktop's own association first: the toolkit's launch needs
    // xdg-open, which a desktop need not have.
    return platform::LaunchDefaultApplication(path) || wxLaunchDefaultApplication(path);
}

bool OvxApp::OpenFile(const wxString& path, bool open, wxLongLong line, void* /*context*/)
{
    if (!open)
        return false;
    // A folder opens in the desktop's program for folders.
    if (wxDirExists(path))
        return ShellOpen(path);
    if (!wxFileExists(path))
        return false;
    // A file type that belongs to the sibling editor opens there, at the line.
    wxString application;
    const wxString extension = wxFileName(path).GetExt();
    if (m_mainFrame != nullptr && !extension.empty() && GetAssociatedApplication("." + extension, application)) {
        for (const char* editor : {"Brindle32", "Brindle64", "Cavendra", "Cavendra64", "bnx"})
            if (application == editor)
                return m_mainFrame->OpenInEditor(path, true, line, 1, nullptr);
    }
    return ShellOpen(path);
}

// --- single instance

bool OvxApp::InitIPC(const wxString& instanceName)
{
    if (ovConfig::Get()->GetMultipleInstances())
        return true;
    const wxString socketPath = IpcSocketPathFor(instanceName, CurrentDisplayName());
    if (socketPath.empty())
        return true;
    {
        ovIPCClient client;
        if (ovIPCConnection* connection = client.MakeConnection("localhost", socketPath, "IPC_TOPIC")) {
            if ((m_commandLine.addFindPaths || m_commandLine.addDuplicatePaths) && !m_commandLine.paths.empty()) {
                wxString data;
                for (const wxString& path : m_commandLine.paths)
                    data += path + "\r\n";
                const wxString item = m_commandLine.addFindPaths ? "FWPATHADD" : "FDPATHADD";
                connection->Poke(item, data);
                connection->StartAdvise(item);
                connection->StopAdvise(item);
                m_commandLine.addFindPaths = m_commandLine.addDuplicatePaths = false;
                m_commandLine.paths.Clear();
            }
            if (m_commandLine.hasFindString) {
                connection->Poke("FWSTRING", m_commandLine.findString);
                connection->StartAdvise("FWSTRING");
                connection->StopAdvise("FWSTRING");
                m_commandLine.hasFindString = false;
                m_commandLine.findString.clear();
            }
            return false;
        }
    }
    m_ipcServer = std::make_unique<ovIPCServer>(this);
    if (!m_ipcServer->Create(socketPath))
        LogLine("This instance runs without a hand-over server.");
    return true;
}

void OvxApp::OnIPCRequest(qor::PayloadEvent& event)
{
    const int id = event.GetId();
    if (id == IPC_ID_DISCONNECT) {
        if (m_ipcServer)
            m_ipcServer->DropConnection();
        return;
    }
    if (m_mainFrame == nullptr || (id != IPC_ID_FWPATHADD && id != IPC_ID_FDPATHADD && id != IPC_ID_FWSTRING))
        return;
    m_mainFrame->Present();
    if (m_mainFrame->IsSearchRunning())
        return;
    if (id == IPC_ID_FWSTRING) {
        HandFindTextToPanel(event.GetString());
        return;
    }
    wxArrayString paths = wxStringTokenize(event.GetString(), "\r\n", wxTOKEN_STRTOK);
    HandPathsToPanel(id == IPC_ID_FWPATHADD ? ID_FIND_WHAT : ID_FIND_DUPLICATE, paths);
}

void OvxApp::HandPathsToPanel(int command, const wxArrayString& paths)
{
    wxCommandEvent switchMode(command, command);
    m_mainFrame->ProcessWindowEvent(switchMode);
    FinderSetup* finder = m_mainFrame->GetFinderSetup();
    const bool duplicates = command == ID_FIND_DUPLICATE;
    SearchLocationList& list = duplicates ? finder->GetFDSetup()->GetSearchLocationList()
                                          : finder->GetFWSetup()->GetSearchLocationList();
    list.Reset();
    for (const wxString& path : paths)
        if (list.CheckPath(path, false))
            list.AddPath(path);
    if (duplicates)
        finder->GetFDSetup()->RefreshPathList();
    OVLOG(true) << "Paths handed to the setup panel: " << paths.size() << std::endl;
}

void OvxApp::HandFindTextToPanel(const wxString& text)
{
    FWSetup* panel = m_mainFrame->GetFinderSetup()->GetFWSetup();
    // A text is searched in file contents: the panel's choice follows.
    wxCommandEvent contents;
    panel->OnFileContentsCheck(contents);
    if (text.find_first_of("\r\n") != wxString::npos)
        panel->UpdateFindWhatField(true, false);
    panel->GetFindWhatCtrl()->SetValue(text);
}

void OvxApp::HandOffCommandLine()
{
    if ((m_commandLine.addFindPaths || m_commandLine.addDuplicatePaths) && !m_commandLine.paths.empty())
        HandPathsToPanel(m_commandLine.addFindPaths ? ID_FIND_WHAT : ID_FIND_DUPLICATE, m_commandLine.paths);
    m_commandLine.addFindPaths = m_commandLine.addDuplicatePaths = false;
    m_commandLine.paths.Clear();
    if (m_commandLine.hasFindString)
        HandFindTextToPanel(m_commandLine.findString);
    m_commandLine.hasFindString = false;
}

// --- languages

void OvxApp::ScanTranslations(TranslationFolders& folders) const
{
    ScanTranslationFolders(ovConfig::GetProgramDir(true) + "translations", folders);
}

void OvxApp::InitLanguage()
{
    LogLine("Detect available language files.");
    ScanTranslations(m_translationFolders);
    int language = kBuildLanguage;
    if (const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language)) {
        LogLine("System language: " + info->CanonicalName);
        language = InterfaceLanguageOf(language);
    } else {
        LogLine("System language could not be determined.");
    }
    if (m_translationFolders.count(language) != 0 && language != wxLANGUAGE_UNKNOWN) {
        LogLine("Language files matching system language detected.");
        m_locale = std::make_unique<wxLocale>();
        if (m_locale->Init(language, wxLOCALE_DONT_LOAD_DEFAULT)) {
            LogLine("Loading message catalogs.");
            const wxString folder = ovConfig::GetProgramDir(true) + "translations";
            wxLocale::AddCatalogLookupPathPrefix(".");
            wxLocale::AddCatalogLookupPathPrefix(folder);
            LogLine("Using language resource path: " + folder);
            m_locale->AddCatalog("ovx");
            m_locale->AddCatalog("wxstd");
        } else {
            m_locale.reset();
        }
    }
    TranslateCommandTable();
}

wxString OvxApp::GetLanguageFolder() const
{
    if (!m_locale)
        return wxString();
    const auto found = m_translationFolders.find(m_locale->GetLanguage());
    return found == m_translationFolders.end() ? wxString() : found->second;
}

// --- crash report

void OvxApp::OnFatalException()
{
    GenerateReport(wxDebugReport::Context_Exception);
}

void OvxApp::GenerateReport(wxDebugReport::Context context)
{
    GenerateCrashReport(context, nullptr);
}
