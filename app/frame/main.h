#pragma once

// The main frame of Olvex: the output pane, the file-view pane with the
// explorer, the finder-setup pane, the toolbars and the status bar with its
// progress gauge, and the search back ends that fill the result lists.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/timer.h>

#include "app/frame/CloseSequence.h"
#include "app/frame/CommandUpdateRules.h"
#include "FindWhat/ArchiveEditRecord.h"
#include "FindWhat/ArchiveTempMap.h"
#include "app/frame/EditedCopyWatcher.h"
#include "app/frame/FrameDialogs.h"
#include "app/frame/OutputRouter.h"
#include "app/frame/PacedStatusText.h"
#include "app/frame/ResultCopy.h"
#include "app/frame/SiblingTools.h"
#include "MDI/ovAuiManager.h"
#include "MDI/ovMDIParentFrame.h"
#include "commands/MenuBarConfig.h"
#include "commands/ToolbarConfig.h"
#include "dialogs/FDSearchHost.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "dialogs/findfiles/FindFilesHost.h"
#include "dialogs/themes/ThemeManagerHost.h"
#include "platform/TextFileWriter.h"
#include "util/PayloadEvent.h"
#include "views/ovOutputHost.h"

class FinderSetup;
class ovFDOutput;
class ovListCtrlVirtual;
struct RowCursor;
struct SearchResultItem;
class OutputSetup;
class NetTreeControl;
class ovDirCtrl;
class placeListCtrl;
class wxAuiToolBarEvent;
class wxGauge;
class wxPrintData;
struct PrintIntoFile;
class RemoteLineRewriter;
struct SearchRequest;
namespace qor {
class PayloadEvent;
}
class wxListCtrl;
class wxSplitterWindow;
class bnManageThemesFrameOVX;
namespace qor {
class NetworkManager;
class FindBroker;
class FTPSearchPathDownloader;
class SearchManager;
class SearchResultDataStore;
}  // namespace qor
namespace qorThemes {
class qorAuiNotebook;
class qorAuiToolBar;
class qorSplitterWindow;
class qorStatusBar;
}  // namespace qorThemes

// The picture of the output pane's maximize or restore button.
wxBitmap OutputButtonImage(bool maximized);

class ovMain : public ovMDIParentFrame,
               public ExplorerHost,
               public FDSearchHost,
               public ovOutputHost,
               public FindFilesHost,
               public ThemeManagerHost,
               private OutputSink,
               private CloseSteps {
public:
    // The output pane's maximize and restore button, a custom pane button.
    static constexpr int kOutputPaneButton = 201;

    ovMain();
    ovMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
           long style);
    ~ovMain() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreatePanes();
    void Init();
    // The network manager with the remembered remote choices, its accounts
    // loaded once.
    void CreateNetManager();

    // The folder selected in the explorer tree.
    wxString GetExplorerPath() const;
    wxArrayString GetToolbarNames() const;
    // The folder of the result stores' record files: private to this run.
    wxString GetTempFolder() const;
    void ClearTempFolder();
    void CreateToolbarPanes();
    void RemoveToolbarPanes();

    // Menus and toolbars.
    void BuildMenuBar();
    wxMenu* BuildMenu(const MenuStructList* list);
    void FillToolbarsMenu(wxMenu* menu);
    void AddThemesToMenuBar() override;
    void FillToolbar(qorThemes::qorAuiToolBar* toolbar, const ToolbarStruct& definition);
    wxMenu* MakeToolbarContextMenu(const wxString& toolbarName);
    void ShowToolbarContextMenu(wxWindow* toolbar);
    void HandleToolbarIconSize();
    // Which sibling editors are installed (the toolbar offers the one there is).
    void SetSiblingEditors(bool editor, bool editorStudio)
    {
        m_editorInstalled = editor;
        m_editorStudioInstalled = editorStudio;
    }
    const ToolbarConfig& GetToolbarConfig() const { return m_toolbarConfig; }
    void ResetStatusBar(int mode);

    // Layout.
    void RefreshLayout() override;
    static wxString ScalePerspectiveForDpi(const wxString& layout);
    void ApplyPaneDefaults();
    void RestoreToolbarPane(const wxString& name);
    void SavePaneState(const wxString& name);
    void SavePaneStates();
    void HideUserHiddenToolbars();

    // Panes, toolbars and status bar.
    void TogglePane(const wxString& name);
    static void MakeToolbarPaneInfo(wxAuiPaneInfo& pane);
    static int IconSizeForIndex(int index);
    void RefreshToolbars();
    void ResetTitle();
    void UpdateStatusWidths();
    void OnSize(wxSizeEvent& event);

    ovAuiManager& GetPaneManager() { return m_manager; }
    OutputSetup* GetOutputSetup() const { return m_outputSetup; }
    FinderSetup* GetFinderSetup() const { return m_finderSetup; }
    qorThemes::qorAuiNotebook* GetFileViewNotebook() const { return m_fileView; }
    wxSplitterWindow* GetExplorerSplitter() const;
    NetTreeControl* GetRemoteTree() const { return m_remoteTree; }
    std::set<wxString>& GetHiddenToolbars() { return m_hiddenToolbars; }
    qor::SearchResultDataStore* GetResultStore(int page) const { return page == 0 ? m_firstStore : m_secondStore; }

    // A search of either setup panel is running.
    bool IsSearchRunning() const override { return m_searchRunning; }
    void SetSearchRunning(bool running) override { m_searchRunning = running; }
    void SetQuitFlag(bool quit) { m_quit = quit; }

    // What the explorer pane asks of the frame.
    wxWindow* GetExplorerHostWindow() override { return this; }
    SearchLocationList& GetSearchLocationList(int mode) override;
    void ForwardPathToExplorer(const wxString& path, int kind) override;
    void OpenFile(const wxString& path) override;
    bool EditExplorerFilters(wxString& filter) override;

    // Commands and their states.
    CommandState GetCommandState() const;
    void ShowOnlineHelp(const wxString& topic);
    void ToggleOutputPane();
    // The output pane's short menu: copy, clear, open in the sibling editor.
    void ShowOutputContextMenu();
    void OnOutputRightUp(wxMouseEvent& event);
    void HideToolbar(const wxString& name);

    // Sibling tools: the editor, the editor studio, the compare tool and the
    // shredder. Detection runs again before each use, so a tool installed
    // later is found.
    void DetectInstalledTools();
    wxString GetEditorExecutable() const { return m_editorExecutable; }
    wxString GetEditorStudioExecutable() const { return m_editorStudioExecutable; }
    bool FindShredder(wxString& path);
    wxString GetShredderDataFolder() const;
    bool IsShredQueueNotEmpty() const;
    // 0 when the tool was started or its failure shown; -1 when there was
    // nothing to compare or the tool is missing.
    int RunCompareTool(CompareRequest request);
    // Hands a list to the shredder, or starts it on its queue or locker
    // without one; true when the shredder was started.
    bool RunShredderTool(const wxArrayString* paths, bool notify, ShredderListType listType);
    // True when the shredder took the paths.
    bool SendToShredQueue(const wxArrayString& paths) override;
    bool SaveToLocker(const wxArrayString& paths) override;
    void ShowNotInstalledPage(const wxString& title, const wxString& page, const wxSize& size) override;
    // Opens a file in the editor at a line and column; an archive entry's
    // copy is put back into its archive when the editor ends.
    bool OpenInEditor(const wxString& path, bool open, wxLongLong line, wxLongLong column,
                      std::unique_ptr<ArchiveEditRecord> record);
    ArchiveTempMap& GetArchiveTempMap() { return m_archiveTempMap; }
    // Opens an extracted archive entry in the desktop's program for its type
    // and has the copy put back into its archive whenever it is saved.
    bool OpenWithDefaultApp(const wxString& path, std::unique_ptr<ArchiveEditRecord> record);
    void WatchEditedCopy(std::unique_ptr<ArchiveEditRecord> record, const CopyStamp& extracted)
    {
        m_copyWatcher.Watch(std::move(record), extracted);
    }
    const EditedCopyWatcher& GetEditedCopyWatcher() const { return m_copyWatcher; }
    // Puts an edited copy back into its archive; a failure is shown, and the
    // copy stays.
    bool PutEditedCopyBack(const ArchiveEditRecord& record);

    // What the duplicates window hands to the sibling tools and files.
    SiblingTools DetectSiblingTools() override;
    bool OpenInSiblingEditor(const wxString& path) override;
    void StartSiblingEditor() override;
    void CompareInSiblingTool(const std::vector<wxString>& paths) override;
    ArchiveTempMap* GetArchiveEntryMap() override { return &m_archiveTempMap; }
    void ShowReadyStatus() override { PostOutputRequest(16, wxString()); }
    // The current result's folder (or, with `itemItself`, the result itself).
    void OpenResultFolder(bool itemItself);
    void OpenSelectedInDefaultApp();
    // The current match line's file in the editor, at that line and match.
    void OpenMatchLineInEditor();
    void OnLoadInCompareTool(wxCommandEvent& event);
    void OnOpenInEditor(wxCommandEvent& event);
    void OnShredderMenu(wxCommandEvent& event);
    void OnSendToShredder(wxCommandEvent& event);
    void OnRunShredder(wxCommandEvent& event);
    void OnSaveToLocker(wxCommandEvent& event);
    void OnOpenFromLocker(wxCommandEvent& event);

    // Switches to the search mode of ID_FIND_WHAT or ID_FIND_DUPLICATE.
    void OnSwitchSearchMode(wxCommandEvent& event);
    void OnExitCommand(wxCommandEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnUpdateViewItems(wxUpdateUIEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnUpdateFindWhat(wxUpdateUIEvent& event);
    void OnUpdateFindDuplicate(wxUpdateUIEvent& event);
    void OnSelectTheme(wxCommandEvent& event);
    void OnUpdateThemeItem(wxUpdateUIEvent& event);
    void OnManageThemes(wxCommandEvent& event);
    void OnToolbarContextMenu(wxAuiToolBarEvent& event);
    void OnToggleToolbar(wxCommandEvent& event);
    void OnUpdateToolbarItem(wxUpdateUIEvent& event);
    void OnLargeIcons(wxCommandEvent& event);
    void OnSmallIcons(wxCommandEvent& event);
    void OnUpdateLargeIcons(wxUpdateUIEvent& event);
    void OnUpdateSmallIcons(wxUpdateUIEvent& event);
    void OnToggleOutputMaximized(wxCommandEvent& event);
    void OnOutputWindowSizing(wxCommandEvent& event);
    void OnUpdateMaximizeOutput(wxUpdateUIEvent& event);
    void OnUpdateShowPreviewPane(wxUpdateUIEvent& event);
    void OnShowPreviewPane(wxCommandEvent& event);
    void OnExpandAll(wxCommandEvent& event);
    void OnCollapseAll(wxCommandEvent& event);
    void OnMoveUpParent(wxCommandEvent& event);
    void OnMoveDownParent(wxCommandEvent& event);
    // The encoding dialog; the panel's summary shows the encoding chosen.
    void OnSetEncoding(wxCommandEvent& event);
    void OnToggleRefreshAfterDelete(wxCommandEvent& event);
    void OnUpdateRefreshAfterDelete(wxUpdateUIEvent& event);
    void OnActivateMessageTab(wxCommandEvent& event);
    void OnClearMessageTab(wxCommandEvent& event);
    void OnClearOutputWindow(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnAccountManager(wxCommandEvent& event);
    void OnNetBrowse(wxCommandEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnExplorerLayout(wxEvent& event);

    // Searches: their start, their output and the status bar.
    void BeginSearch(SearchRequest& request) override;
    qor::SearchResultDataStore* GetTargetResultStore() const override;
    void PostOutputRequest(const int& flags, const wxString& text);
    void OnOutputRequest(wxEvent& event);
    void AddOutputLine(const wxString& text, OUTWINSTRUCT& line) override;
    void AddOutputText(const wxString& text) override;
    void AddOutputTextAndShow(const wxString& text, bool show) override;
    void ShowSearchingStatus() override;
    void UpdateStatusText(const wxString& text, int field) override;
    void UpdateSearchStatusText(const wxString& text) override { m_searchStatus.Post(text); }
    void OnProgressStart(wxEvent& event);
    void OnProgressPulse(wxEvent& event);
    void HideProgressGauge() override;
    void OnSearchTimer(wxTimerEvent& event);
    void OnSearchStatus(wxEvent& event);
    void OnFindBrokerFinished(wxEvent& event);
    void OnNetLog(wxEvent& event);
    void ShowOutputPane(bool show);
    void ShowOutputResultsPage(const wxString& paneName);
    // At a search's end: a search told incomplete (OUTPUT_INCOMPLETE lines)
    // shows its Messages page, so that its reasons are seen first.
    void ShowMessagesOfIncompleteSearch();
    qor::FindBroker* GetFindBroker() const override { return m_findBroker; }

    // Closing.
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    // The frame's place and size into the settings, kept at every move and
    // resize: an end that cannot ask the frame (a termination the main
    // thread does not answer in time) saves them as they are.
    void KeepFrameRect();
    // What another process may ask of this one: close as the close box
    // does (a termination request), or come to the front (a second start).
    void CloseFromOutside();
    void Present();

    // Result commands, saving and copying.
    bool OpenResultsInEditor();
    void ClearResults();
    bool CopyTextToClipboard(const wxString& text);
    bool CopyResultsToClipboard(int variant);
    bool SaveResultsToFile(int variant);
    void SaveOutput();
    bool CopyFileResults();
    bool CopySelectedLines();
    bool CopyMessages();
    bool CopySelectedMessageLines();
    void OnSaveResult(wxCommandEvent& event);
    void OnSaveAllResults(wxCommandEvent& event);
    void OnClearOutput(wxCommandEvent& event);
    // The seams of the commands' questions and of the clipboard.
    void SetDialogs(std::unique_ptr<FrameDialogs> dialogs);
    void SetClipboard(std::unique_ptr<TextClipboard> clipboard);

    // Printing.
    enum PrintAction { PRINT_NONE = 0, PRINT_PRINT = 1, PRINT_PREVIEW = 2 };
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void PrintResults(bool prompt);
    // Writes the visible output to `path` for printing, or has its result
    // store write it (the print waits for OnResultSaved). False, with the
    // person told why, when the file could not be written whole.
    bool WriteOutputToFile(const wxString& path);
    // The one road to a print, the print preview's own Print button's too:
    // prints the text file `path`, with the print dialog when `prompt`, over
    // `parent` (the frame when null). A print into a file is put there only
    // once it is whole, or told. True once printed.
    bool Print(const wxString& path, const bool& prompt, wxWindow* parent = nullptr);
    void PrintPreview(const wxString& path);
    int GetPendingPrintAction() const { return m_pendingPrint; }
    // A result store has written a file the frame asked for: a failed save
    // is told; the pending print action runs once, or is told in the
    // print's words when its text was not written whole.
    void OnResultSaved(qor::PayloadEvent& event);
    qor::NetManager* GetNetManager() const override;
    // The remote windows' remembered choices, back into the settings.
    void SaveRemoteSettings();

protected:
    // The close sequence's steps.
    bool AbortStoreOperations() override;
    bool IsRemoteBusy() override;
    bool AskStopRemote() override;
    void StopRemoteWork() override;
    bool AllRemoteWorkDone() override;
    void SaveSettings() override;
    void ShutdownWorkers() override;
    bool AllWorkersEnded() override;
    bool IsModalWindowOpen() override;
    void CloseWindow() override;
    void RepostClose() override;
    // What the duplicates panel and output ask of the frame.
    void CancelRemoteDownloads() override;
    ovFDOutput* GetDuplicatesOutput() override;
    void ResetProgress(int range) override;
    void AdvanceProgress() override;
    void ShowMessage(wxWindow* parent, const wxString& text) override;
    // The broker's finished report ends the duplicates panel's search.
    void OnFindBrokerEvent(qor::PayloadEvent& event);

private:
    // What the find-files panel asks of the frame while it runs a search.
    qor::SearchManager* GetSearchManager() override { return m_searchManager; }
    qor::FTPSearchPathDownloader* GetSearchPathDownloader() override { return m_downloader; }
    ovListCtrlVirtual* GetTargetResultList() override;
    bool IsSavingResults() const override;
    int GetSelectedResultPage() override;
    wxEvtHandler* GetFrameEventHandler() override { return this; }
    void QueueProgressEvent(int id) override;
    void PostSearchEnded() override;
    void ClearOutputs() override { ClearOutput(); }
    void ShowFindFilesOutput() override;
    void ResetProgressCounters() override;
    void StartSearchTimer() override;
    void StopSearchTimer() override;
    wxString GetExplorerFolder() override;

    void OnCloseTimer(wxTimerEvent& event);
    void ClearOutput() override;
    void PrintOrPreview(int action);
    // The print or preview that waited for its text: runs it once the text
    // is written whole, else tells why it is not.
    void RunPendingPrint(int action, const wxString& path, const platform::WriteOutcome& outcome);
    void RunPrintAction(int action, const wxString& path);
    // Runs `answer`, the frame's answer to a save's end (a message, a
    // print), once the panel has heard of the save too; a close waits for it.
    void AnswerSave(std::function<void()> answer);
    // Tells the person, in the form of every failed write, that a file they
    // asked for was not written: `text` under `caption`. The status bar then
    // reads "Not able to create file", never as after a good save.
    void TellWriteFailure(const wxString& text, const wxString& caption);
    // The same for the file `path`, with the reason `outcome` gives.
    void TellNotWritten(const wxString& path, const platform::WriteOutcome& outcome, const wxString& caption);
    // The same for the text a print writes first into the temporary folder,
    // naming that folder when its disk is full.
    void TellPrintNotWritten(const wxString& path, const platform::WriteOutcome& outcome);
    // The same for a print into a file that is not there whole.
    void TellPrintIntoFileNotWritten(const PrintIntoFile& into);
    // The way out of a copy the clipboard refused: asks whether to save the
    // text instead, and where, and writes it there.
    void OfferSaveToFile(const wxString& text);
    wxString SearchHeader() const;

    void StopBackEnds();
    void ChangeIconSizes(int mainSize, int otherSize);
    void SetOutputButtonImages(bool maximized);
    wxRect ActivePathListRect() const;
    int MaximizedOutputHeight() const;
    void SizeOutputPane(wxAuiPaneInfo& pane, const wxSize& size);
    // Where the output pane stood as it goes away, and the size it comes
    // back at in the window's present height.
    void RememberOutputPlace();
    wxSize RememberedOutputSize() const;
    // Docks the output pane back where it was docked when it floats; false
    // when it did not float.
    bool DockFloatingOutput(wxAuiPaneInfo& pane);
    void OnSkip(wxEvent& event) { event.Skip(); }
    void OnSkipCaptureLost(wxMouseCaptureLostEvent& event) { event.Skip(); }
    void OnDoNothing(wxCommandEvent&) {}
    // The selected result list of the find-files output, when a result page
    // is shown; null otherwise.
    ovListCtrlVirtual* SelectedResultList() const;
    // The selected rows' items of `list` that `take` accepts, at most `limit`
    // (0: all); `positions` receives their rows.
    std::vector<SearchResultItem> SelectedResults(ovListCtrlVirtual* list,
                                                  const std::function<bool(const SearchResultItem&)>& take,
                                                  std::size_t limit, std::vector<std::uint64_t>* positions) const;
    void HandSelectionToShredder(bool (ovMain::*handOff)(const wxArrayString&));
    bool CurrentResult(SearchResultItem& item, RowCursor& cursor) const;

    qor::SearchManager* m_searchManager = nullptr;
    qor::SearchResultDataStore* m_firstStore = nullptr;
    qor::SearchResultDataStore* m_secondStore = nullptr;
    FinderSetup* m_finderSetup = nullptr;
    bool m_quit = false;
    OutputSetup* m_outputSetup = nullptr;
    qorThemes::qorAuiNotebook* m_fileView = nullptr;
    ovDirCtrl* m_explorerTree = nullptr;
    // The remote page: the network manager's remote tree.
    NetTreeControl* m_remoteTree = nullptr;
    qorThemes::qorSplitterWindow* m_explorerSplitter = nullptr;
    placeListCtrl* m_explorerFileList = nullptr;
    qorThemes::qorStatusBar* m_statusBar = nullptr;
    wxGauge* m_gauge = nullptr;
    ovAuiManager m_manager;
    MenuBarConfig m_menuConfig;
    ToolbarConfig m_toolbarConfig;
    std::set<wxString> m_hiddenToolbars;
    wxMenu* m_toolbarsMenu = nullptr;
    // Created on first use; hidden, never destroyed, between uses.
    bnManageThemesFrameOVX* m_themeManager = nullptr;
    bool m_editorInstalled = false;
    bool m_editorStudioInstalled = false;
    wxString m_editorExecutable;
    wxString m_editorStudioExecutable;
    bool m_compareToolInstalled = false;
    wxString m_compareToolExecutable;
    bool m_shredderInstalled = false;
    wxString m_shredderPath;
    wxString m_shredderKey;
    wxString m_shredderQueueFile;
    ArchiveTempMap m_archiveTempMap;
    EditedCopyWatcher m_copyWatcher{[this](const ArchiveEditRecord& record) { return PutEditedCopyBack(record); }};
    std::unique_ptr<qor::NetworkManager> m_netManager;
    bool m_maximized = false;
    qor::FindBroker* m_findBroker = nullptr;
    wxTimer m_searchTimer;
    qor::FTPSearchPathDownloader* m_downloader = nullptr;
    wxString m_tempFolder;
    bool m_searchRunning = false;
    bool m_searchIncomplete = false;  // a line of the running search said it is incomplete
    wxRect m_outputRect;
    int m_outputDockSize = 0;

    // Searches' output, closing, commands and printing.
    std::unique_ptr<RemoteLineRewriter> m_remoteLines;
    std::unique_ptr<OutputRouter> m_router;
    PacedStatusText m_searchStatus;
    CloseState m_closeState;
    // What a close waits for, once it waits for a save: status field 0 reads
    // it, whatever else asks for the field, until the frame goes.
    wxString m_closeStatus;
    wxTimer m_closeTimer;
    bool m_closeHeldByDialogLogged = false;
    std::unique_ptr<FrameDialogs> m_dialogs;
    std::unique_ptr<TextClipboard> m_clipboard;
    int m_pendingPrint = PRINT_NONE;
    int m_answersDue = 0;  // AnswerSave's answers not yet given
    bool m_printPrompt = true;
    std::unique_ptr<wxPrintData> m_printData;

    wxDECLARE_DYNAMIC_CLASS(ovMain);
    wxDECLARE_EVENT_TABLE();
};
