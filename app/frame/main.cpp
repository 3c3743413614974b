#include "app/frame/main.h"
#include "app/frame/ModalWindows.h"

#include <chrono>
#include <thread>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/gauge.h>
#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include "app/AppIds.h"
#include "QORThemes/dpiscale.h"
#include "QORThemes/wx/appimagelists.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/wx/qorauitoolbar.h"
#include "QORThemes/wx/qordockart.h"
#include "QORThemes/wx/qorlistctrl.h"
#include "QORThemes/wx/qorsplitterwindow.h"
#include "QORThemes/wx/qorstatusbar.h"
#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindBroker.h"
#include "FindWhat/FindBrokerRequest.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/dlgSetFilters.h"
#include "dialogs/explorer/ovDropTarget.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/explorer/ovDirCtrl.h"
#include "dialogs/explorer/placeListCtrl.h"
#include "FindWhat/RemoteCopyOrigin.h"
#include "Net/NetManager.h"
#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetTrustDialog.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetTreeControl.h"
#include "QORThemes/wx/ovthemedcontrolsobjectfactory.h"
#include "accounts/AccountStore.h"
#include "app/frame/RemoteLineRewriter.h"
#include "app/frame/WxFrameDialogs.h"
#include "app/ovx.h"
#include "platform/FolderDeletion.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "util/LogRecord.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovMain, ovMDIParentFrame);

namespace {

int Scaled(int value)
{
    return value * qorThemes::GetDpiScalePercent() / 100;
}

void LogTime(const char* label, const wxStopWatch& watch)
{
    OVLOG(true) << wxString::Format("%s%.2f", label, watch.Time() / 1000.0) << std::endl;
}

}  // namespace

// The output pane's maximize and restore button: two arrows, ours.
wxBitmap OutputButtonImage(bool maximized)
{
    wxImage image(16, 16);
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool frame = x == 2 || x == 13 || y == 2 || y == 13;
            const bool arrow = maximized ? (y >= 5 && y <= 10 && x >= 5 + (y - 5) / 2 && x <= 10 - (y - 5) / 2)
                                         : (y >= 5 && y <= 10 && x >= 5 + (10 - y) / 2 && x <= 10 - (10 - y) / 2);
            image.SetRGB(x, y, 60, 70, 90);
            image.SetAlpha(x, y, frame || arrow ? 255 : 0);
        }
    return wxBitmap(image);
}

namespace {

// Each frame keeps its result stores' record files in a folder of its own
// inside the run folder, so that two frames or two instances never share one.
wxString MakeFrameTempFolder()
{
    static int frames = 0;
    const wxString base = ovConfig::GetSessionTempDir(true);
    if (base.empty())
        return wxString();
    const wxString folder = base + wxString::Format("Olvex_%d", ++frames) + wxFILE_SEP_PATH;
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// Turns the toolkit's events until `done` or about ten seconds have passed.
bool WaitFor(const std::function<bool()>& done)
{
    for (int round = 0; round < 1000; ++round) {
        if (done())
            return true;
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace

ovMain::ovMain()
    : m_manager(nullptr, wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_HINT_FADE |
                             wxAUI_MGR_NO_VENETIAN_BLINDS_FADE),
      // The pace of the result lists' refresh.
      m_searchStatus([this](const wxString& text) { UpdateStatusText(text, 0); }, std::chrono::milliseconds(50))
{
    // A close waits for the modal windows open over the frame.
    ModalWindows::Watch();
}

ovMain::ovMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : ovMain()
{
    wxStopWatch watch;
    const bool created = Create(parent, id, title, pos, size, style);
    OVLOG(true) << wxString::Format("ovMain::Create Time: %.2f", watch.Time() / 1000.0) << std::endl;
    // A frame without its window builds nothing more.
    if (!created)
        return;
    watch.Start();
    Init();
    OVLOG(true) << wxString::Format("ovMain::Init Time: %.2f", watch.Time() / 1000.0) << std::endl;
}

ovMain::~ovMain()
{
    m_closeTimer.Stop();
    StopBackEnds();
    m_manager.UnInit();
}

bool ovMain::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                    long style)
{
    if (!ovMDIParentFrame::Create(parent, id, title, pos, size, style, "frame"))
        return false;
    m_manager.SetArtProvider(new qorThemes::qorDockArt);
    m_manager.SetManagedWindow(this);
    wxStopWatch watch;
    CreateNetManager();
    LogTime("Net Startup Time: ", watch);
    watch.Start();
    CreatePanes();
    LogTime("Controls Time: ", watch);

    wxIconBundle icons;
    for (int sizeClass : {3, 2, 1, 0}) {
        wxIcon icon;
        GetAppIcon(icon, kAppIconImageIndex, sizeClass, 0);
        if (icon.IsOk())
            icons.AddIcon(icon);
    }
    SetIcons(icons);
    // The setup panels ask for a search mode with events whose type is the command's number.
    for (int command : {ID_FIND_WHAT, ID_FIND_DUPLICATE})
        Bind(wxEventTypeTag<wxCommandEvent>(command), &ovMain::OnSwitchSearchMode, this);
    return true;
}

void ovMain::CreateNetManager()
{
    ovConfig* config = ovConfig::Get();
    qor::NetManagerConfig net;
    net.accountStoreLocator = BuildDefaultAccountLocator();
    net.listener = GetEventHandler();
    net.listenerIds = {12999};
    net.parentWindow = this;
    net.browserSortRemoteListing = config->GetBrowserSortRemoteListing();
    net.dialogSortRemoteListing = config->GetDialogSortRemoteListing();
    net.browserRemoteSortType = config->GetBrowserRemoteSortType();
    net.dialogSortType = config->GetDialogSortType();
    net.browserHideRemoteFolders = config->GetBrowserHideRemoteDirectories();
    net.dialogHideRemoteFolders = config->GetDialogHideRemoteDirectories();
    net.dialogCloseAfterTransfer = config->GetDialogCloseAfterTransfer();
    net.collapseRemoteTree = config->GetCollapseRemoteTree();
    net.browserLastAccount = config->GetBrowserLastAccount();
    net.dialogLastAccount = config->GetDialogLastAccount();
    // The older accounts file is merged into the shared one once per user.
    const bool upgraded = config->GetSharedFTPIniFileUpgraded();
    AllowAccountFileMerge = !upgraded;
    m_netManager = std::make_unique<qor::NetworkManager>(net);
    m_netManager->SetWindowHost(std::make_unique<NetWindows>(std::make_unique<ovThemedControlsObjectFactory>()));
    InstallNetPrompts();
    m_netManager->EnsureAccountsLoaded();
    // The downloads of remote searches are the program's own business: they
    // bring up no Uploads/Downloads window.
    m_netManager->SetQueueHandlingSuppressed(1);
    AllowAccountFileMerge = false;
    if (!upgraded) {
        config->SetSharedFTPIniFileUpgraded(true);
        config->Save();
    }
}

void ovMain::CreatePanes()
{
    ovConfig* config = ovConfig::Get();
    wxStopWatch watch;
    m_outputSetup = new OutputSetup(this, ID_OUTPUT_PANE, wxDefaultPosition, wxSize(400, 300),
                                    wxNO_BORDER | wxTAB_TRAVERSAL);
    // Files dropped on the output area join the find locations too.
    m_outputSetup->SetDropTarget(new ovDropTarget(this));
    m_manager.AddPane(m_outputSetup, wxAuiPaneInfo()
                                         .Name("Find_What")
                                         .Caption(_("Output Window"))
                                         .Bottom()
                                         .FloatingSize(Scaled(400), Scaled(250))
                                         .PinButton()
                                         .SetFlag(wxAuiPaneInfo::buttonCustom1, true)
                                         .Hide());
    LogTime("Output Setup Time: ", watch);

    m_fileView = new qorThemes::qorAuiNotebook(
        0, this, wxID_ANY, wxPoint(0, 0), wxSize(Scaled(600), Scaled(200)),
        wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    m_manager.AddPane(m_fileView, wxAuiPaneInfo().Name("File View").Caption(_("File View")).Left().PinButton());

    watch.Start();
    m_finderSetup = new FinderSetup(this, ID_FINDER_SETUP_PANE, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL);
    m_finderSetup->GetFWSetup()->SetNetManager(m_netManager.get());
    m_finderSetup->GetFDSetup()->SetNetManager(m_netManager.get());
    m_manager.AddPane(m_finderSetup,
                      wxAuiPaneInfo().Name("FW Setup").Centre().PaneBorder(false).CaptionVisible(false).CloseButton(false));
    LogTime("Finder Setup Time: ", watch);

    watch.Start();
    wxString filter = config->GetExplorerFilter();
    if (filter.empty() || !filter.Contains("|")) {
        filter = _("All files (*.*)|*.*");
        config->SetExplorerFilter(filter);
    }
    const bool split = config->GetPlacesSplit();
    m_explorerSplitter = new qorThemes::qorSplitterWindow(0, m_fileView, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                          wxNO_BORDER | wxSP_3DSASH);
    m_explorerFileList = new placeListCtrl(m_explorerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxLC_REPORT | wxLC_EDIT_LABELS);
    m_explorerFileList->SetHost(this);
    m_explorerTree = new ovDirCtrl;
    m_explorerTree->SetHost(this);
    long treeStyle = static_cast<long>(wxNO_BORDER) | wxDIRCTRL_3D_INTERNAL | wxDIRCTRL_EDIT_LABELS;
    if (split)
        treeStyle |= wxDIRCTRL_DIR_ONLY;
    m_explorerTree->CreateControls(m_explorerFileList, m_explorerSplitter, 1002, config->GetDefaultExplorerPath(),
                                   filter, config->GetDefaultExplorerFilter(), wxDefaultPosition, wxDefaultSize,
                                   treeStyle);
    m_explorerFileList->InitColumns();
    m_explorerSplitter->SplitHorizontally(m_explorerTree, m_explorerFileList);
    m_explorerSplitter->SetMinimumPaneSize(Scaled(200));
    if (!split)
        m_explorerSplitter->Unsplit(m_explorerFileList);
    const wxString folder = config->GetExplorerFolder();
    m_explorerTree->SetPath(folder.empty() ? wxGetHomeDir() : folder);
    m_explorerTree->ShowHidden(config->GetExplorerShowHiddenFiles());
    m_fileView->AddPage(m_explorerSplitter, _("Explorer"), config->GetActiveWorkspacePanel() == 0);
    m_remoteTree = m_netManager->CreateTreeControl(m_fileView, 0, nullptr, nullptr);
    if (m_remoteTree != nullptr)
        m_fileView->AddPage(m_remoteTree, _("Remote"), config->GetActiveWorkspacePanel() == 1);
    LogTime("File View Time: ", watch);

    watch.Start();
    m_statusBar = new qorThemes::qorStatusBar(0, this, wxID_ANY, wxNO_BORDER);
    m_statusBar->SetFieldsCount(4);
    UpdateStatusWidths();
    SetStatusBar(m_statusBar);
    LogTime("Statusbar Time: ", watch);

    watch.Start();
    m_gauge = new wxGauge(m_statusBar, ID_PROGRESS_GAUGE, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    m_gauge->SetValue(0);
    m_gauge->Hide();
    LogTime("Progressbar Time: ", watch);
    m_statusBar->Bind(wxEVT_SIZE, &ovMain::OnSize, this);

    watch.Start();
    wxAuiPaneInfoArray& panes = m_manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (!panes[i].IsToolbar())
            panes[i].Hide();
    m_manager.GetPane("File View").Show().Left().Layer(0).Row(0).Position(0);
    LogTime("Pane Time: ", watch);
}

void ovMain::Init()
{
    ovConfig* config = ovConfig::Get();
    m_tempFolder = MakeFrameTempFolder();
    ClearTempFolder();
    DetectInstalledTools();
    m_archiveTempMap.SetOpenRoutines(
        [this](const wxString& copy, const wxString& archive, const wxString& entry) {
            return OpenInEditor(copy, true, 1, 1, std::make_unique<ArchiveEditRecord>(ArchiveEditRecord{copy, archive, entry}));
        },
        [this](const wxString& copy, const wxString& archive, const wxString& entry) {
            return OpenWithDefaultApp(copy, std::make_unique<ArchiveEditRecord>(ArchiveEditRecord{copy, archive, entry}));
        });
    ResetTitle();
    m_toolbarConfig.LoadToolbars();
    m_menuConfig.LoadMenuBar();
    BuildMenuBar();
    CreateToolbarPanes();

    static bool archiveHandler = false;
    if (!archiveHandler) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        archiveHandler = true;
    }
    SetAcceleratorTable(wxNullAcceleratorTable);
    if (config->GetUseSingleToolBar())
        HideUserHiddenToolbars();

    m_manager.Update();
    m_manager.SetFlags(m_manager.GetFlags() | wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_TRANSPARENT_HINT |
                       wxAUI_MGR_HINT_FADE);
    const wxString saved = config->GetFramesPerspective();
    std::vector<ScreenArea> screens;
    for (unsigned int display = 0; display < wxDisplay::GetCount(); ++display) {
        const wxRect area = wxDisplay(display).GetClientArea();
        screens.push_back({area.x, area.y, area.width, area.height});
    }
    if (saved.empty() || !IsWellFormedLayout(saved) || LeavesAPaneUnreachable(saved, screens) ||
        !m_manager.LoadLayout(saved))
        m_manager.LoadLayout(ScalePerspectiveForDpi(kDefaultPerspective));
    ApplyPaneDefaults();

    SetMinSize(wxSize(Scaled(400), Scaled(350)));
    m_manager.GetPane("mdiclient").MinSize(Scaled(100), Scaled(100));

    const bool outputMaximized = config->GetOutputWindowMaximized();
    SetOutputButtonImages(outputMaximized);
    wxAuiPaneInfo& output = m_manager.GetPane("Find_What");
    if (output.IsOk())
        output.SetFlag(wxAuiPaneInfo::optionMaximized, outputMaximized);
    m_manager.SetPaneButtonReceiver(kOutputPaneButton, this);
    // Room the frame gains (maximized, say) goes to the results, not to the
    // setup panel above them.
    m_manager.SetGrowingPane("Find_What");
    m_manager.Update();

    if (config->GetToolbarlaststate() && m_manager.GetPane("Main").IsOk() && !m_manager.GetPane("Main").IsShown()) {
        m_hiddenToolbars.erase("Main");
        m_manager.GetPane("Main").Show();
        m_manager.Update();
    }

    FWSetup* findFiles = m_finderSetup->GetFWSetup();
    m_searchManager = new qor::SearchManager(0, findFiles, m_tempFolder);
    m_firstStore = new qor::SearchResultDataStore(findFiles, m_searchManager, m_tempFolder);
    m_secondStore = new qor::SearchResultDataStore(findFiles, m_searchManager, m_tempFolder);
    m_searchManager->AttachStore(m_firstStore);
    m_searchManager->AttachStore(m_secondStore);
    m_downloader = new qor::FTPSearchPathDownloader(m_netManager.get(), this);
    m_findBroker = new qor::FindBroker(this, m_netManager.get(), m_downloader, m_outputSetup->GetDuplicatesOutput(),
                                       qor::FindComponentsFor({this, m_firstStore, m_secondStore}));
    Bind(EVT_FIND_BROKER, &ovMain::OnFindBrokerEvent, this);
    m_outputSetup->GetFindFilesOutput()->SetDataStore(0, m_firstStore);
    m_outputSetup->GetFindFilesOutput()->SetDataStore(1, m_secondStore);
    // A right click beside the rows of a result list offers the output's menu.
    for (int page = 0; page < ovFWOutput::kMessagesPage; ++page)
        m_outputSetup->GetFindFilesOutput()->GetResultList(page)->Bind(wxEVT_RIGHT_UP, &ovMain::OnOutputRightUp, this);
    m_searchTimer.SetOwner(this, ID_SEARCH_TIMER);

    // Lines about local copies of remote files name their servers; without a
    // network manager they keep their local text.
    if (qor::NetManager* net = m_findBroker->GetNetManager())
        m_remoteLines = std::make_unique<RemoteLineRewriter>(
            RemoteCopyFolder(), [net](const wxString& id, const wxString& path) { return net->GetAccountURL(id, path); });
    m_router = std::make_unique<OutputRouter>(static_cast<OutputSink&>(*this), m_remoteLines.get());
    m_dialogs = std::make_unique<WxFrameDialogs>();
    m_clipboard = std::make_unique<WxTextClipboard>();
    m_closeTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &ovMain::OnCloseTimer, this, m_closeTimer.GetId());
    // The find-files panel hears of its stores' saves; the frame tells a
    // failed one and runs the print that waited for one.
    findFiles->Bind(qorEVT_SEARCH, &ovMain::OnResultSaved, this);
    findFiles->SetHost(this);
}

void ovMain::StopBackEnds()
{
    // Every worker reports to this frame until it has ended: all are asked
    // to stop, and each is deleted only once its thread is gone.
    if (m_findBroker != nullptr)
        m_findBroker->Shutdown();
    if (m_downloader != nullptr)
        m_downloader->Shutdown();
    if (m_searchManager != nullptr)
        m_searchManager->Shutdown();
    for (qor::SearchResultDataStore* store : {m_firstStore, m_secondStore})
        if (store != nullptr)
            store->Shutdown();
    const bool ended = WaitFor([this] {
        return (m_findBroker == nullptr || m_findBroker->IsThreadEnded()) &&
               (m_searchManager == nullptr || m_searchManager->IsThreadEnded()) &&
               (m_firstStore == nullptr || m_firstStore->IsShutdownComplete()) &&
               (m_secondStore == nullptr || m_secondStore->IsShutdownComplete());
    });
    if (!ended) {
        OVLOG(true) << "A worker thread did not end: its owner is left in place." << std::endl;
        return;
    }
    delete m_findBroker;
    delete m_downloader;
    delete m_firstStore;
    delete m_secondStore;
    delete m_searchManager;
    m_findBroker = nullptr;
    m_downloader = nullptr;
    m_firstStore = m_secondStore = nullptr;
    m_searchManager = nullptr;
}

wxString ovMain::GetExplorerPath() const
{
    return m_explorerTree != nullptr ? m_explorerTree->GetPath() : wxString();
}

wxSplitterWindow* ovMain::GetExplorerSplitter() const
{
    return m_explorerSplitter;
}

wxArrayString ovMain::GetToolbarNames() const
{
    wxArrayString names;
    for (const auto& [name, definition] : m_toolbarConfig.GetToolbarDefs())
        names.Add(name);
    names.Sort();
    return names;
}

wxString ovMain::GetTempFolder() const
{
    return m_tempFolder;
}

void ovMain::ClearTempFolder()
{
    if (!m_tempFolder.empty())
        platform::DeleteFolderContents(m_tempFolder);
}

void ovMain::CreateToolbarPanes()
{
    for (const auto& [name, definition] : m_toolbarConfig.GetToolbarDefs()) {
        auto* toolbar = new qorThemes::qorAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        toolbar->SetName(name);
        if (definition) {
            FillToolbar(toolbar, *definition);
            definition->toolbar = toolbar;
        }
        toolbar->Realize();
        toolbar->Bind(wxEVT_SHOW, [](wxShowEvent&) {});
        toolbar->Bind(wxEVT_DISPLAY_CHANGED, [](wxDisplayChangedEvent&) {});
        wxAuiPaneInfo pane;
        MakeToolbarPaneInfo(pane);
        m_manager.AddPane(toolbar, pane.Name(name));
    }
}

void ovMain::RemoveToolbarPanes()
{
    for (const auto& [name, definition] : m_toolbarConfig.GetToolbarDefs()) {
        if (!definition || definition->toolbar == nullptr)
            continue;
        m_manager.DetachPane(definition->toolbar);
        definition->toolbar->Destroy();
        definition->toolbar = nullptr;
    }
}

void ovMain::ResetStatusBar(int mode)
{
    if (m_statusBar == nullptr)
        return;
    m_statusBar->Freeze();
    for (int field = 0; field < 3; ++field)
        UpdateStatusText(wxString(), field);
    if (mode == 0) {
        if (FWSetup* panel = m_finderSetup != nullptr ? m_finderSetup->GetFWSetup() : nullptr)
            panel->UpdateFilterSummary();
        UpdateStatusText(_("Ready"), 0);
    }
    m_statusBar->Thaw();
}

SearchLocationList& ovMain::GetSearchLocationList(int mode)
{
    return mode == 1 ? m_finderSetup->GetFDSetup()->GetSearchLocationList()
                     : m_finderSetup->GetFWSetup()->GetSearchLocationList();
}

void ovMain::ForwardPathToExplorer(const wxString& path, int kind)
{
    switch (kind) {
    case ExplorerSelectPathQuietly:
        m_explorerTree->SelectPathQuietly(path);
        break;
    case ExplorerReselectPath:
        m_explorerTree->ReselectPath(path);
        break;
    case ExplorerSetPathQuietly:
        m_explorerTree->SetPathQuietly(path);
        break;
    default:
        break;
    }
}

void ovMain::OpenFile(const wxString& path)
{
    if (auto* application = dynamic_cast<OvxApp*>(wxApp::GetInstance()))
        application->OpenFile(path, true, 0, nullptr);
    else
        wxLaunchDefaultApplication(path);
}

bool ovMain::EditExplorerFilters(wxString& filter)
{
    dlgSetFilters dialog(nullptr, filter);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    filter = dialog.GetFilterText();
    return true;
}

void ovMain::OnSwitchSearchMode(wxCommandEvent& event)
{
    const int mode = event.GetId() == ID_FIND_WHAT ? 0 : 1;
    m_outputSetup->ShowMode(mode);
    ResetStatusBar(mode);
    ovConfig::Get()->Setmode(mode);
    m_finderSetup->ShowMode(mode);
    m_manager.Update();
}

void ovMain::OnExitCommand(wxCommandEvent& /*event*/)
{
    m_quit = true;
    Close(false);
}
