#pragma once

// The "Find where" list of a setup panel: the folders, files, archives and
// remote places a search walks, newest first. Every change is written at
// once into the saved path list of the current search mode
// ("Find What/SearchFWPaths" for find files, "Find Duplicates/SearchFDPaths"
// otherwise), which the searches read. The rows of its view show the paths.

#include <wx/arrstr.h>
#include <wx/string.h>

class SearchLocationView;
namespace qor {
class NetManager;
}

class SearchLocationList {
public:
    // Values of GetSelectionState.
    static constexpr int stateEmpty = 0;
    static constexpr int stateNoneSelected = 1;
    static constexpr int stateSomeSelected = 2;

    SearchLocationList() = default;
    SearchLocationList(const SearchLocationList&) = delete;
    SearchLocationList& operator=(const SearchLocationList&) = delete;

    // The view is not owned; null detaches it.
    void SetView(SearchLocationView* view) { m_view = view; }
    SearchLocationView* GetView() const { return m_view; }
    void SetNetManager(qor::NetManager* netManager) { m_netManager = netManager; }

    // Whether `candidate` may join the list; refusals are told through the
    // view when `showMessages` is set. Changes nothing.
    bool CheckPath(const wxString& candidate, bool showMessages) const;
    // Puts the path at the top and selects it, without a trailing separator
    // unless it is the root or remote (a remote path's trailing "/" says that
    // it names a folder). Callers check it first.
    bool AddPath(const wxString& path);
    // An ftp://, ftps:// or sftp:// address becomes the remote path of the
    // account that serves it (empty, after a message, when none does); any
    // other text comes back as it is.
    wxString AddUrlPath(const wxString& text) const;
    // Lets the user pick a remote folder or file and adds it when it passes.
    void AddRemotePath();
    // Empties the list and its saved path list.
    void Reset();
    // Reloads the list from the saved path list of its search mode.
    void LoadFindFilesPaths();
    void LoadFindDuplicatesPaths();

    const wxArrayString& GetPaths() const { return m_paths; }
    // The stored path of a row; empty for a row outside the list.
    wxString GetPath(int row) const;
    // The address part of a remote path; any other path as it is.
    static wxString GetDisplayText(const wxString& path);

    // Shortens every row text to fit `width` pixels; -1 shows them whole.
    void RefitItems(int width);
    // Shows the whole stored path of a row for in-place editing; false for a
    // missing or remote row.
    bool BeginEditItem(int row);
    bool ReplaceAt(int row, const wxString& path);
    bool RemoveAt(int row);
    void RemoveSelected();
    // The tooltip for the pointer over `row` (-1 for none): the whole path of
    // a shortened row, otherwise none.
    void UpdateToolTip(int row);
    int GetSelectionState() const;
    // Whether the enabled state changed.
    bool Enable(bool enable);
    // Whether the saved find-files paths hold a remote place or a folder on
    // a volume that is no fixed local disk; false in find-duplicates mode.
    static bool HasPathsOffFixedDrives();
    // Selects the row `row` and no other.
    void SelectOnly(size_t row);

private:
    void LoadPaths(const wxArrayString& saved);
    void Save() const;
    void Refuse(const wxString& message, bool showMessages) const;

    wxArrayString m_paths;
    SearchLocationView* m_view = nullptr;
    qor::NetManager* m_netManager = nullptr;
};
