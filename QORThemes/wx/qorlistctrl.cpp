/*
 * Sets the list's colours and font for the current theme and tracks the mouse and focus for those
 * who paint around the rows. The constructor hooks the toolkit's inner row and header windows,
 * since these and not the list itself get the mouse and focus events. ApplyTheme serves both the
 * constructor and later theme switches, and keeps the look found on its first run for the return
 * to the desktop's colours.
 */
#include "QORThemes/wx/qorlistctrl.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qorpanelborderlistctrl.h"
#include "QORThemes/wx/themedrawing.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedlistrenderer.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorListCtrl, wxListCtrl);

qorListCtrl::qorListCtrl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "listCtrl"), ThemableControl(themeStyle),
      m_property(themeStyle)
{
    ThemedListRenderer::Install();
    BindUnregisterOnDestroy(this, this);
    wxWindow* rows = GetRowWindow();
    rows->Bind(wxEVT_SET_FOCUS, &qorListCtrl::OnFocusChange, this);
    rows->Bind(wxEVT_KILL_FOCUS, &qorListCtrl::OnFocusChange, this);
    if (wxWindow* header = GetHeaderWindow()) {
        header->Bind(wxEVT_MOTION, &qorListCtrl::OnHeaderMouse, this);
        header->Bind(wxEVT_LEAVE_WINDOW, &qorListCtrl::OnHeaderMouse, this);
    }
    ApplyTheme();
    EnableThemedScrollBars(rows);
}

namespace {

// The child at the address the toolkit keeps for one of its parts (their
// classes are private to the toolkit).
wxWindow* ChildAt(const wxWindow* list, const void* part)
{
    // Only addresses are compared, so the part's private type is never needed; no match gives
    // null.
    if (part == nullptr)
        return nullptr;
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == part)
            return child;
    return nullptr;
}

}  // namespace

wxWindow* qorListCtrl::GetRowWindow() const
{
    wxWindow* rows = ChildAt(this, m_mainWin);
    // Falls back to the list itself, so callers need no null check.
    return rows != nullptr ? rows : const_cast<qorListCtrl*>(this);
}

wxWindow* qorListCtrl::GetHeaderWindow() const
{
    return ChildAt(this, m_headerWin);
}

void qorListCtrl::OnThemeChanged()
{
    ApplyTheme();
}

void qorListCtrl::ApplyTheme()
{
    // Runs once, before the first setter below; saved any later, these would hold the theme's
    // values instead of the list's own.
    if (!m_savedText) {
        // The toolkit's text colour for lists: a themed parent panel's has
        // been passed down to the list already.
        m_savedText = GetClassDefaultAttributes().colFg;
        m_savedBackground = GetBackgroundColour();
        m_savedFont = GetFont();
    }
    if (IsSystemColorThemeActive()) {
        SetBackgroundColour(*m_savedBackground);
        SetTextColour(*m_savedText);
        SetFont(*m_savedFont);
        return;
    }
    SetBackgroundColour(wxColour(m_property.background.red, m_property.background.green, m_property.background.blue));
    SetTextColour(wxColour(m_property.text.red, m_property.text.green, m_property.text.blue));
    SetFont(MakeFont(m_property.font));
    Refresh(false);
}

void qorListCtrl::OnHeaderMouse(wxMouseEvent& event)
{
    // A point of (-1, -1) lies outside every column, so nothing counts as hovered once the mouse
    // has left.
    m_hover = event.Leaving() ? wxPoint(-1, -1) : event.GetPosition();
    if (wxWindow* header = GetHeaderWindow()) {
        header->Refresh(false);
        // Repaints at once, so the header keeps up with the moving mouse.
        header->Update();
    }
    // The toolkit still needs the event, for instance to resize columns.
    event.Skip();
}

void qorListCtrl::OnFocusChange(wxFocusEvent& event)
{
    // The cast gives null when the list sits in another kind of parent, which then needs no
    // repaint. The focus event goes on to the toolkit either way.
    if (auto* border = dynamic_cast<qorPanelBorderListCtrl*>(GetParent()))
        border->Refresh(false);
    event.Skip();
}

}  // namespace qorThemes
