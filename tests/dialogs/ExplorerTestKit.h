#pragma once

// The main frame's side of the explorer for tests: a frame with the folder
// tree and the file list, a host that records what the pane asks of it, and
// a scripted user for menus and the delete question.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/splitter.h>

#include "dialogs/SearchLocationList.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "dialogs/explorer/ExplorerPrompts.h"
#include "dialogs/explorer/ovDirCtrl.h"
#include "dialogs/explorer/placeListCtrl.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/TempDir.h"

// Readable failure messages.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString() << '"';
}

namespace olvex::test {

class ScriptedPrompts : public ExplorerPrompts {
public:
    ScriptedPrompts() { SetExplorerPrompts(this); }
    ~ScriptedPrompts() override { SetExplorerPrompts(nullptr); }

    void ShowContextMenu(wxWindow* /*owner*/, const ExplorerMenu& menu) override
    {
        ++menusShown;
        lastMenu = menu;
    }
    bool ConfirmDelete(wxWindow* /*parent*/, const wxArrayString& paths) override
    {
        asked.push_back(paths);
        return agree;
    }
    void ShowDeleteErrors(wxWindow* /*parent*/, const wxString& text) override { errors += text; }

    bool agree = true;
    int menusShown = 0;
    ExplorerMenu lastMenu;
    std::vector<wxArrayString> asked;
    wxString errors;
};

class RecordingHost : public ExplorerHost {
public:
    explicit RecordingHost(wxWindow* window) : m_window(window) {}

    wxWindow* GetExplorerHostWindow() override { return m_window; }
    SearchLocationList& GetSearchLocationList(int mode) override { return mode == 1 ? duplicatePaths : findPaths; }
    void ForwardPathToExplorer(const wxString& path, int kind) override
    {
        forwarded.emplace_back(path, kind);
        if (tree != nullptr && kind == ExplorerSelectPathQuietly)
            tree->SelectPathQuietly(path);
        else if (tree != nullptr && kind == ExplorerReselectPath)
            tree->ReselectPath(path);
    }
    void OpenFile(const wxString& path) override { opened.push_back(path); }
    bool EditExplorerFilters(wxString& filter) override
    {
        if (!filterAnswer.empty())
            filter = filterAnswer;
        return !filterAnswer.empty();
    }

    SearchLocationList findPaths;
    SearchLocationList duplicatePaths;
    std::vector<std::pair<wxString, int>> forwarded;
    std::vector<wxString> opened;
    wxString filterAnswer;
    ovDirCtrl* tree = nullptr;

private:
    wxWindow* m_window;
};

// A frame holding the tree and the list side by side over a fixture folder.
class ExplorerWindow {
public:
    explicit ExplorerWindow(const wxString& folder)
        : frame(new wxFrame(nullptr, wxID_ANY, "Explorer", wxDefaultPosition, wxSize(900, 500))), host(frame)
    {
        auto* splitter = new wxSplitterWindow(frame);
        list = new placeListCtrl(splitter);
        list->SetHost(&host);
        // As the main frame does: before the list has its place in the window.
        list->InitColumns();
        tree = new ovDirCtrl;
        tree->CreateControls(list, splitter, 1002, folder, "All files (*.*)|*.*", 0, wxDefaultPosition,
                             wxDefaultSize, long{wxBORDER_NONE} | wxDIRCTRL_EDIT_LABELS | wxDIRCTRL_3D_INTERNAL);
        tree->SetHost(&host);
        host.tree = tree;
        splitter->SplitVertically(tree, list, 300);
        frame->Show();
        frame->Layout();
    }
    ~ExplorerWindow() { frame->Destroy(); }

    wxFrame* frame;
    RecordingHost host;
    placeListCtrl* list = nullptr;
    ovDirCtrl* tree = nullptr;
};

}  // namespace olvex::test
