/*
 * Builds the themed folder tree in the order the toolkit allows. The base Create makes the tree
 * through the CreateTreeCtrl override, then ReplaceFilterChoice swaps the finished filter choice,
 * and last the background colour is set.
 */
#include "QORThemes/wx/qordirctrl.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qordirfilterlistctrl.h"
#include "QORThemes/wx/qortreectrl.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

// The toolkit keeps its filter choice in a private member. An explicit
// instantiation may name a private member, and the friend it defines hands
// the member pointer out.
wxDirFilterListCtrl* wxGenericDirCtrl::*FilterChoiceMember();

template <wxDirFilterListCtrl* wxGenericDirCtrl::*Member>
struct FilterChoiceAccess {
    // Defines the function declared above, so the code below can call it like any other.
    friend wxDirFilterListCtrl* wxGenericDirCtrl::*FilterChoiceMember() { return Member; }
};

template struct FilterChoiceAccess<&wxGenericDirCtrl::m_filterListCtrl>;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qorDirCtrl, wxGenericDirCtrl);

qorDirCtrl::qorDirCtrl()
{
    BindUnregisterOnDestroy(this, this);
}

qorDirCtrl::~qorDirCtrl()
{
    SendDestroyEvent();
}

bool qorDirCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& dir, const wxPoint& pos, const wxSize& size,
                        long style, const wxString& filter, int defaultFilter, const wxString& name)
{
    // Runs on a fully constructed object, which is why its virtual call reaches the CreateTreeCtrl
    // override here.
    if (!wxGenericDirCtrl::Create(parent, id, dir, pos, size, style, filter, defaultFilter, name))
        return false;
    ReplaceFilterChoice(filter, defaultFilter);
    OnThemeChanged();
    return true;
}

void qorDirCtrl::ReplaceFilterChoice(const wxString& filter, int defaultFilter)
{
    // A reference to the base's own pointer, so that the assignment below makes the toolkit work
    // with the new control. It is null when the style asks for no filter, and there is nothing to
    // replace.
    wxDirFilterListCtrl*& slot = this->*FilterChoiceMember();
    if (slot == nullptr)
        return;
    wxDirFilterListCtrl* toolkits = slot;
    auto* themed = new qorDirFilterListCtrl(this, wxID_FILTERLISTCTRL, wxDefaultPosition, wxDefaultSize, 0);
    themed->FillFilterList(filter, defaultFilter);
    // Needs the old choice still alive, as it marks the place in the tab order. The pointer is
    // switched before the old one is destroyed, so the base does not keep a dead window, and
    // DoResize then places the new one.
    themed->MoveAfterInTabOrder(toolkits);
    slot = themed;
    toolkits->Destroy();
    DoResize();
}

wxTreeCtrl* qorDirCtrl::CreateTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long treeStyle)
{
    // All border bits are cleared first, so a border asked for in treeStyle cannot survive beside
    // wxBORDER_NONE.
    return new qorTreeCtrl(0, parent, id, pos, size, (treeStyle & ~wxBORDER_MASK) | wxBORDER_NONE);
}

void qorDirCtrl::OnThemeChanged()
{
    // Taken at the first call, before any theme colour is set here; later calls keep it.
    if (!m_savedBackground)
        m_savedBackground = GetBackgroundColour();
    SetBackgroundColour(IsSystemColorThemeActive() ? *m_savedBackground : ToWxColour(m_property.background));
}

}  // namespace qorThemes
