/*
 * Runs the explorer's folder tree with its filter and split-view buttons, and keeps a file list in
 * step with it. In split view the tree shows folders and hands the selected or expanded one to the
 * list; otherwise the tree shows files too. Whether the view is split is read from ovConfig each
 * time, while m_currentFolder remembers the last folder followed. Changes made by code go through
 * the quiet methods, whose suppress flags stop OnSelChanged and OnItemExpanded from reacting as if
 * the user had clicked. CreateControls must run before the rest, as it makes the tree and buttons.
 */
#include "dialogs/explorer/ovDirCtrl.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "QORThemes/wx/appimagelists.h"
#include "config/ovConfig.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "dialogs/explorer/ExplorerLayoutEvent.h"
#include "dialogs/explorer/placeListCtrl.h"

// The class info creates objects through the default constructor, which makes no window; that
// waits for CreateControls.
wxIMPLEMENT_DYNAMIC_CLASS(ovDirCtrl, qorThemes::qorDirCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(ovDirCtrl, qorThemes::qorDirCtrl)
    EVT_WINDOW_DESTROY(ovDirCtrl::OnDestroy)
    EVT_MENU(wxID_ANY, ovDirCtrl::OnCommand)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The tree reads its selected item again once a rename has gone through:
// posted to the tree itself, the string the edit's label.
wxDEFINE_EVENT(EVT_TREE_REFRESH, qor::PayloadEvent);

constexpr int kFilterButtonImage = 6;
constexpr int kButtonWidth = 30;

// Raises both suppress flags for as long as it lives.
class QuietTree {
public:
    QuietTree(bool& expanded, bool& selChanged) : m_expanded(expanded), m_selChanged(selChanged)
    {
        m_expanded = m_selChanged = true;
    }
    ~QuietTree() { m_expanded = m_selChanged = false; }

private:
    bool& m_expanded;
    bool& m_selChanged;
};

// The path of the folder `path` is in: the text before its last separator
// ("/" for an entry of the root), a trailing separator ignored.
wxString ParentOf(wxString path)
{
    // "/home/a/" is cut to "/home/a" and gives "/home". The length test leaves "/" whole, and it
    // gives "/" again.
    if (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    const wxString parent = path.BeforeLast('/');
    return parent.empty() ? wxString("/") : parent;
}

}  // namespace

ovDirCtrl::ovDirCtrl() = default;

ovDirCtrl::~ovDirCtrl() = default;

bool ovDirCtrl::CreateControls(placeListCtrl* fileList, wxWindow* parent, wxWindowID id, const wxString& dir,
                               const wxString& filter, int defaultFilter, const wxPoint& pos, const wxSize& size,
                               long style)
{
    m_fileList = fileList;
    if (!Create(parent, id, dir, pos, size, style, filter, defaultFilter, "treeCtrl"))
        return false;
    // The tree exists once Create has succeeded, so the handlers cannot be bound sooner.
    BindTree(true);

    wxBitmap filterImage;
    GetAppBitmapSmall(filterImage, kFilterButtonImage, 0);
    m_filterButton = new wxBitmapButton(this, wxID_ANY, filterImage, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW,
                                        wxDefaultValidator, "button");
    m_filterButton->SetToolTip(_("Set Filters"));
    m_filterButton->Bind(wxEVT_BUTTON, &ovDirCtrl::OnButton, this);
    m_splitButton = new wxBitmapButton(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW,
                                       wxDefaultValidator, "button");
    m_splitButton->SetToolTip(_("Split view"));
    SetSplitButtonImage(IsSplitView());
    m_splitButton->Bind(wxEVT_BUTTON, &ovDirCtrl::OnButton, this);

    m_showHidden = ovConfig::Get()->GetExplorerShowHiddenFiles();
    m_suppressExpanded = m_suppressSelChanged = false;
    m_currentFolder.clear();
    // The long{} makes the whole expression plain integer arithmetic instead of mixing enum types.
    // OnButton switches between these two styles; they differ in the flag that leaves files out.
    m_styleWithFiles = long{wxBORDER_SUNKEN} | wxDIRCTRL_EDIT_LABELS | wxDIRCTRL_3D_INTERNAL;
    m_styleFoldersOnly = m_styleWithFiles | wxDIRCTRL_DIR_ONLY;
    // The buttons were made after Create, so this call is what puts them in place and moves the
    // tree below them.
    DoResize();
    return true;
}

// Both branches must name the same events and handlers: an event bound here without its Unbind
// would stay hooked up when the window goes away.
void ovDirCtrl::BindTree(bool bind)
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return;
    if (bind) {
        tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &ovDirCtrl::OnItemRightClick, this);
        tree->Bind(wxEVT_KEY_DOWN, &ovDirCtrl::OnTreeKeyDown, this);
        tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &ovDirCtrl::OnItemActivated, this);
        tree->Bind(wxEVT_TREE_ITEM_EXPANDED, &ovDirCtrl::OnItemExpanded, this);
        tree->Bind(wxEVT_TREE_SEL_CHANGED, &ovDirCtrl::OnSelChanged, this);
        tree->Bind(wxEVT_TREE_BEGIN_DRAG, &ovDirCtrl::OnBeginDrag, this);
        tree->Bind(wxEVT_TREE_END_LABEL_EDIT, &ovDirCtrl::OnEndLabelEdit, this);
        tree->Bind(EVT_TREE_REFRESH, &ovDirCtrl::OnTreeRefresh, this);
    } else {
        tree->Unbind(wxEVT_TREE_ITEM_RIGHT_CLICK, &ovDirCtrl::OnItemRightClick, this);
        tree->Unbind(wxEVT_KEY_DOWN, &ovDirCtrl::OnTreeKeyDown, this);
        tree->Unbind(wxEVT_TREE_ITEM_ACTIVATED, &ovDirCtrl::OnItemActivated, this);
        tree->Unbind(wxEVT_TREE_ITEM_EXPANDED, &ovDirCtrl::OnItemExpanded, this);
        tree->Unbind(wxEVT_TREE_SEL_CHANGED, &ovDirCtrl::OnSelChanged, this);
        tree->Unbind(wxEVT_TREE_END_LABEL_EDIT, &ovDirCtrl::OnEndLabelEdit, this);
        tree->Unbind(EVT_TREE_REFRESH, &ovDirCtrl::OnTreeRefresh, this);
        tree->Unbind(wxEVT_TREE_BEGIN_DRAG, &ovDirCtrl::OnBeginDrag, this);
    }
}

bool ovDirCtrl::IsSplitView() const
{
    return ovConfig::Get()->GetPlacesSplit();
}

void ovDirCtrl::SetSplitButtonImage(bool split)
{
    if (m_splitButton == nullptr)
        return;
    m_splitButton->SetBitmap(
        wxArtProvider::GetBitmap(split ? wxART_FILE_OPEN : wxART_FOLDER, wxART_CMN_DIALOG, wxSize(16, 16)), wxLEFT);
}

void ovDirCtrl::DoResize()
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return;
    const wxSize client = GetClientSize();
    // The two buttons stand in a row at the top right, the tree below them.
    int top = 0;
    if (m_filterButton != nullptr && m_splitButton != nullptr) {
        const int height = m_filterButton->GetBestSize().y;
        // With a client width of 300 the filter button starts at 240 and the split button at 270.
        // Until both exist, the tree gets the whole area.
        m_filterButton->SetSize(client.x - 2 * kButtonWidth, 0, kButtonWidth, height);
        m_splitButton->SetSize(client.x - kButtonWidth, 0, kButtonWidth, height);
        top = height + 3;
    }
    // A window lower than the button row would give a negative height: 20 high with top at 27
    // yields 0, not -7.
    tree->SetSize(0, top, client.x, std::max(client.y - top, 0));
}

void ovDirCtrl::SelectPathQuietly(const wxString& path)
{
    QuietTree quiet(m_suppressExpanded, m_suppressSelChanged);
    // The toolkit fills a folder with items when it is expanded, so the parent is opened first to
    // give SelectPath an item to find. For "/home/a/b.txt" that is "/home/a".
    ExpandPath(ParentOf(path));
    SelectPath(path, true);
}

void ovDirCtrl::ReselectPath(const wxString& path)
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return;
    QuietTree quiet(m_suppressExpanded, m_suppressSelChanged);
    // Collapsing drops the folder's items and expanding reads them again, so changes on disk show
    // up. The old selection is cleared in between.
    CollapsePath(path);
    tree->UnselectAll();
    ExpandPath(path);
}

void ovDirCtrl::SetPathQuietly(const wxString& path)
{
    QuietTree quiet(m_suppressExpanded, m_suppressSelChanged);
    CollapsePath(path);
    ExpandPath(path);
    if (GetTreeCtrl() != nullptr)
        GetTreeCtrl()->SetFocus();
}

void ovDirCtrl::RestoreSelection(const wxString& path, bool expand)
{
    if (GetTreeCtrl() == nullptr)
        return;
    // Expanding and selecting both raise tree events; without the guard they would overwrite
    // m_currentFolder and load the list again.
    QuietTree quiet(m_suppressExpanded, m_suppressSelChanged);
    if (expand)
        ExpandPath(path);
    SelectPath(path, true);
}

void ovDirCtrl::ReCreateTreeQuietly()
{
    QuietTree quiet(m_suppressExpanded, m_suppressSelChanged);
    ReCreateTree();
}

void ovDirCtrl::SetFilters()
{
    wxString filter = ovConfig::Get()->GetExplorerFilter();
    // Without a host, or when the host's edit returns false, neither the settings nor the tree
    // change.
    if (m_host == nullptr || !m_host->EditExplorerFilters(filter))
        return;
    ovConfig::Get()->SetExplorerFilter(filter);
    // The filter must be set before the tree is rebuilt, because it is applied while the items are
    // being read.
    SetFilter(filter);
    ReCreateTreeQuietly();
}

// `expanded` is written only when an item with data is selected; otherwise it keeps the caller's
// value, so callers set it first.
wxString ovDirCtrl::GetSelectedPath(bool& expanded) const
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return wxString();
    const wxTreeItemId item = tree->GetSelection();
    auto* data = item.IsOk() ? static_cast<wxDirItemData*>(tree->GetItemData(item)) : nullptr;
    if (data == nullptr)
        return wxString();
    expanded = tree->IsExpanded(item);
    return data->m_path;
}

// A selected file gives the folder it is in: "/home/a.txt" gives "/home". Without a selection the
// last followed folder stands in.
wxString ovDirCtrl::GetSelectedFolder() const
{
    wxTreeCtrl* tree = GetTreeCtrl();
    const wxTreeItemId item = tree != nullptr ? tree->GetSelection() : wxTreeItemId();
    const auto* data = item.IsOk() ? static_cast<wxDirItemData*>(tree->GetItemData(item)) : nullptr;
    if (data == nullptr)
        return m_currentFolder;
    return data->m_isDir ? data->m_path : wxFileName(data->m_path).GetPath();
}

void ovDirCtrl::OnButton(wxCommandEvent& event)
{
    event.Skip();
    if (m_filterButton != nullptr && event.GetId() == m_filterButton->GetId()) {
        SetFilters();
        return;
    }
    // Any button other than the filter button flips the split setting. The new value is stored
    // before the layout event is posted and the button image chosen, so both work from the new
    // state.
    ovConfig* config = ovConfig::Get();
    config->SetPlacesSplit(!config->GetPlacesSplit());
    if (m_host != nullptr)
        PostExplorerLayout(m_host->GetExplorerHostWindow());
    bool expanded = false;
    // Read before the rebuild below, which throws away the items and the selection with them.
    wxString path = GetSelectedPath(expanded);
    if (!path.empty())
        path = wxFileName(path).GetFullPath();
    const bool split = config->GetPlacesSplit();
    SetSplitButtonImage(split);
    // Must precede the rebuild, which looks at the style to decide whether files get items.
    SetWindowStyleFlag(split ? m_styleFoldersOnly : m_styleWithFiles);
    Refresh();
    ReCreateTreeQuietly();
    if (!split) {
        // Back in the single tree, the folder last followed is selected, not the path read above;
        // `expanded` still comes from the old selection.
        RestoreSelection(m_currentFolder, expanded);
        return;
    }
    // Going to split view with a file selected, `path` is no folder: the list shows
    // m_currentFolder and the new tree gets no selection restored.
    wxString shown = !path.empty() && wxDirExists(path) ? path : m_currentFolder;
    if (m_fileList != nullptr)
        m_fileList->ShowFolder(shown, wxEmptyString, false);
    if (!path.empty() && wxDirExists(path))
        RestoreSelection(path, expanded);
}

void ovDirCtrl::OnSelChanged(wxTreeEvent& event)
{
    event.Skip();
    // In the single tree a selection does not touch m_currentFolder; there OnItemExpanded is what
    // moves it.
    if (!IsSplitView() || m_suppressSelChanged)
        return;
    m_currentFolder = GetPath();
    wxString path = wxFileName(m_currentFolder).GetFullPath();
    if (!path.empty() && wxDirExists(path) && m_fileList != nullptr)
        m_fileList->ShowFolder(path, wxEmptyString, false);
}

void ovDirCtrl::OnEndLabelEdit(wxTreeEvent& event)
{
    // The directory control renames the entry after this handler; the
    // selected item is read again once it has.
    event.Skip();
    if (event.IsEditCancelled())
        return;
    // Posting queues a copy of the event, so OnTreeRefresh runs after this label event has been
    // fully handled. A cancelled edit changes no path and posts nothing.
    qor::PayloadEvent refresh(EVT_TREE_REFRESH, wxID_ANY);
    refresh.SetString(event.GetLabel());
    wxPostEvent(GetTreeCtrl(), refresh);
}

void ovDirCtrl::OnTreeRefresh(qor::PayloadEvent& /*event*/)
{
    // A renamed selected folder has a new path: the split view's list
    // follows it.
    if (!IsSplitView() || m_fileList == nullptr)
        return;
    // The path comes from the tree, as the event brings just a label. A selected file, or a path
    // that no longer exists, leaves the list as it is.
    wxString path = GetPath();
    if (path.empty() || !wxDirExists(path))
        return;
    m_currentFolder = path;
    m_fileList->ShowFolder(path, wxEmptyString, false);
}

void ovDirCtrl::OnItemExpanded(wxTreeEvent& event)
{
    event.Skip();
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr || m_suppressExpanded || !event.GetItem().IsOk())
        return;
    auto* data = static_cast<wxDirItemData*>(tree->GetItemData(event.GetItem()));
    if (data == nullptr || !data->m_isDir)
        return;
    // Recorded in both views, before the split test: OnButton needs it later to choose what to
    // select or list.
    m_currentFolder = data->m_path;
    if (IsSplitView() && m_fileList != nullptr) {
        wxString folder = m_currentFolder;
        m_fileList->ShowFolder(folder, wxEmptyString, true);
    }
}

void ovDirCtrl::OnDestroy(wxWindowDestroyEvent& event)
{
    // Destroy events climb from child windows too. The test keeps the end of a child, such as a
    // button, from unbinding the tree while this control lives on.
    if (event.GetEventObject() == this)
        BindTree(false);
    event.Skip();
}
