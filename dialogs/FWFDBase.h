#pragma once

// The base of the two search setup panels (find files, find duplicates):
// what the setup container and the main frame call without knowing which
// panel they hold, and the operations both panels share.

#include <wx/arrstr.h>

#include "QORThemes/wx/qorpanel.h"

class SearchLocationList;
class wxButton;
class wxKeyEvent;
namespace qor {
class NetManager;
}

class FWFDBase : public qorThemes::qorPanel {
public:
    FWFDBase() = default;
    FWFDBase(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
    virtual void EnableControls(bool on) = 0;
    // The panel's "Find where" list.
    virtual SearchLocationList& GetSearchLocationList() = 0;

    // The history rule of every combo box of the panels.
    static void AddToHistory(const wxString& text, wxArrayString& history);
    // Whether a local path names a folder or lies in it.
    static bool IsInsideFolder(const wxString& folder, const wxString& path);
    // Whether a path lies in a trash folder; any thread may ask.
    static bool IsInRecycleBin(const wxString& path);

    // Checks a typed or picked path with messages and adds it to the panel's
    // list, or puts it in place of the edited row, in the list's own form: a
    // trailing separator goes from a local path and stays on a remote one,
    // which it marks as a folder.
    bool AddCheckedPath(const wxString& path);
    bool ReplaceCheckedPath(const wxString& path, int row);
    // The path list's menu, at `at` in the panel (the mouse by default):
    // "Remove selected" while a row is selected, and "Remove all"; nothing
    // for an empty list.
    void PopupPathListMenu(int removeSelectedId, int removeAllId, const wxPoint& at = wxDefaultPosition);

    // Back to idle after a search: the controls and the mode's path list
    // enabled, the start button labelled "&Start", the cancel button off.
    void RestoreIdleState(wxButton* start, wxButton* cancel);
    // Tab and Shift+Tab move the focus on from the panel's find-where box.
    void OnPathEntryKey(wxKeyEvent& event);

    // The network manager the panel's path list maps addresses with; null
    // until the program has one.
    qor::NetManager* GetNetManager() const { return m_netManager; }
    void SetNetManager(qor::NetManager* netManager);

protected:
    bool m_contentSearchStarted = false;
    bool m_methodFallback = false;

private:
    qor::NetManager* m_netManager = nullptr;
};
