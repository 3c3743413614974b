#pragma once

// The application object of Olvex: start-up in a fixed order, the hand-over
// of a second start, the interface language, crash reports and shutdown.

#include <memory>
#include <atomic>
#include <thread>

#include <wx/app.h>
#include <wx/debugrpt.h>
#include <wx/intl.h>
#include <wx/timer.h>

#include "app/AppCommandLine.h"
#include "app/AppLanguages.h"
#include "app/TerminationWatch.h"
#include "platform/RunningLock.h"

class ovIPCServer;
class ovMain;
namespace qor {
class PayloadEvent;
}

class OvxApp : public wxApp {
public:
    OvxApp();
    ~OvxApp() override;

    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    int FilterEvent(wxEvent& event) override;

    ovMain* GetMainFrame() const { return m_mainFrame; }
    ovMain* CreateMainWindow(bool show);
    void CloseMainWindow(bool exitApplication);

    // Application name, settings paths, key-map clean-up, theme folders.
    void BaseInit();
    // The key-map file of a key-binding scheme 0 to 4; `path` stays as it is
    // for another number.
    void GetKeyMapFilePath(int scheme, wxString& path) const;
    wxString GetDefaultThemeFolder() const;
    wxString GetCustomThemeFolder() const;

    // Opens an existing file with its default application; `context` has no
    // effect. False when the file is missing or `open` is false.
    bool OpenFile(const wxString& path, bool open, wxLongLong line, void* context);
    bool ShellOpen(const wxString& path);

    // True when this instance carries on, false when its command line went to
    // the running instance of this user and it must end.
    bool InitIPC(const wxString& instanceName);
    void OnIPCRequest(qor::PayloadEvent& event);

    void ScanTranslations(TranslationFolders& folders) const;
    void InitLanguage();
    // The translation sub-folder of the current language, empty when none.
    wxString GetLanguageFolder() const;

    void GenerateReport(wxDebugReport::Context context);

    const AppCommandLine& GetCommandLine() const { return m_commandLine; }
    // This start handed its command line to the running instance and ended
    // without a window: a success, whatever the toolkit's exit code says.
    static bool HandedOver() { return s_handedOver; }

private:
    void HandOffCommandLine();
    // Starts removing the temporary folders of runs that ended without
    // removing theirs, in every folder a run folder of this user may lie in.
    void RemoveEndedRunFolders();
    // Feeds paths into the setup panel of ID_FIND_WHAT or ID_FIND_DUPLICATE.
    void HandPathsToPanel(int command, const wxArrayString& paths);
    void HandFindTextToPanel(const wxString& text);
    // Tells the user, over the main frame while there is one, of the files
    // refused or cut short at start and of settings not read or not saved.
    void ShowStartupNotices();
    void OnExitCommand(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // A recent-file entry: the main frame, made when there is none, comes up.
    void OnFileHistory(wxCommandEvent& event);
    void ShowMainWindow();
    void OnNetCommand(wxCommandEvent& event);
    void OnUpdateNetCommands(wxUpdateUIEvent& event);
    void OnSkip(wxEvent& event) { event.Skip(); }

    ovMain* m_mainFrame = nullptr;
    std::unique_ptr<ovIPCServer> m_ipcServer;
    TranslationFolders m_translationFolders;
    std::unique_ptr<wxLocale> m_locale;
    AppCommandLine m_commandLine;
    // The log has its file ("application.log" under the product's folder).
    bool m_logFileReady = false;
    // Held while this Olvex runs: the extractor works only for a running Olvex.
    platform::RunningLock m_runningLock;
    // From the main frame's start to the application's end.
    std::unique_ptr<TerminationWatch> m_terminationWatch;
    // Removes the temporary folders that runs killed or crashed left; the
    // application's end stops it and waits for the entry under way.
    std::jthread m_endedRunFolders;
    std::atomic<bool> m_endedRunFoldersDone{false};  // the removal has ended
    // Shows the start-up notices where no activation of the frame does.
    wxTimer m_noticeTimer;
    static bool s_handedOver;

    wxDECLARE_EVENT_TABLE();
};

// Deletes a folder with everything in it; a symbolic link inside is removed,
// never followed. Failures are ignored.
void DeleteFolderTree(const wxString& path, bool recursive);
