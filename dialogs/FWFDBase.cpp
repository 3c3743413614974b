/*
 * Carries out what both search setup panels share: storing checked paths, the path list's menu,
 * the return to idle and leaving the path entry with Tab. The path rules are passed on to free
 * functions, while the list belongs to the derived panel and is reached through
 * GetSearchLocationList. That call is pure virtual here, so methods using it need a fully
 * constructed panel.
 */
#include "dialogs/FWFDBase.h"

#include <wx/button.h>
#include <wx/event.h>
#include <wx/menu.h>

#include "QORThemes/wx/appimagelists.h"
#include "config/ovConfig.h"
#include "dialogs/SearchLocationList.h"
#include "dialogs/SetupPathRules.h"
#include "util/RecycleBin.h"

FWFDBase::FWFDBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool FWFDBase::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!qorThemes::qorPanel::Create(parent, id, pos, size, style))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

void FWFDBase::AddToHistory(const wxString& text, wxArrayString& history)
{
    ::AddToHistory(text, history);
}

bool FWFDBase::IsInsideFolder(const wxString& folder, const wxString& path)
{
    return ::IsInsideFolder(folder, path);
}

bool FWFDBase::IsInRecycleBin(const wxString& path)
{
    return ::IsInRecycleBin(path);
}

bool FWFDBase::AddCheckedPath(const wxString& path)
{
    SearchLocationList& list = GetSearchLocationList();
    // The check runs first and keeps a refused path away from the list, so false can come from
    // either step.
    return list.CheckPath(path, true) && list.AddPath(path);
}

bool FWFDBase::ReplaceCheckedPath(const wxString& path, int row)
{
    SearchLocationList& list = GetSearchLocationList();
    return list.CheckPath(path, true) && list.ReplaceAt(row, path);
}

void FWFDBase::PopupPathListMenu(int removeSelectedId, int removeAllId, const wxPoint& at)
{
    const int state = GetSearchLocationList().GetSelectionState();
    if (state == SearchLocationList::stateEmpty)
        return;
    wxMenu menu;
    if (state == SearchLocationList::stateSomeSelected)
        SetMenuItemCommandBitmap(menu.Append(removeSelectedId, _("Remove selected")), -1);
    SetMenuItemCommandBitmap(menu.Append(removeAllId, _("Remove all")), -1);
    // PopupMenu returns only once the menu is closed, so the menu can live on the stack.
    PopupMenu(&menu, at);
}

void FWFDBase::RestoreIdleState(wxButton* start, wxButton* cancel)
{
    EnableControls(true);
    ovConfig* config = ovConfig::Get();
    // Outside mode 0 both the criteria and the flag stay as they are.
    if (config->Getmode() == 0 && m_contentSearchStarted) {
        config->SetFWSearchCriteria(0);
        m_contentSearchStarted = false;
    }
    GetSearchLocationList().Enable(true);
    if (start != nullptr)
        start->SetLabel(_("&Start"));
    if (cancel != nullptr)
        cancel->Disable();
}

void FWFDBase::OnPathEntryKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB) {
        event.Skip();
        return;
    }
    // Navigation starts at the control that got the key. Only Shift alone goes back:
    // Ctrl+Shift+Tab fails the comparison and goes forward.
    auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
    (from != nullptr ? from : this)->Navigate(event.GetModifiers() == wxMOD_SHIFT ? wxNavigationKeyEvent::IsBackward
                                                                  : wxNavigationKeyEvent::IsForward);
}

void FWFDBase::SetNetManager(qor::NetManager* netManager)
{
    m_netManager = netManager;
    GetSearchLocationList().SetNetManager(netManager);
}
