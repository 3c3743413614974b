/*
 * Keeps the items, their client data and the selection in its own vector and paints the closed
 * field itself. The mouse and key handlers bound in Build lead either to the popup list or to
 * Choose, and the popup reports its pick to Choose as well. Choose is where wxEVT_CHOICE is sent;
 * SetSelection changes the state without an event. Items arrive and leave through the toolkit's
 * container hooks, which move m_selection along so that it stays on the same item.
 */
#include "QORThemes/wx/qorchoice.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/choicepaint.h"
#include "QORThemes/wx/choicepopup.h"
#include "QORThemes/wx/fieldcolors.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorChoice, wxControl);

// The other two constructors delegate here, so the handler is bound once and before the window
// exists.
qorChoice::qorChoice()
{
    BindUnregisterOnDestroy(this, this);
}

qorChoice::qorChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                     const wxString choices[], long style)
    : qorChoice()
{
    Build(parent, id, pos, size, wxArrayString(static_cast<size_t>(n), choices), style);
}

qorChoice::qorChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     const wxArrayString& choices, long style)
    : qorChoice()
{
    Build(parent, id, pos, size, choices, style);
}

qorChoice::~qorChoice()
{
    // Sent from this destructor, while m_items and m_property still exist; by the time the base
    // destructors run they are gone.
    SendDestroyEvent();
}

void qorChoice::Build(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      const wxArrayString& choices, long style)
{
    CreatePainted(parent, id, pos, size, style, "choice", [this](wxDC& dc) { Paint(dc); });
    Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundThemeDependent);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        if (IsEnabled())
            ShowList();
        // Skipped so that the toolkit's default handling of a click goes on as well.
        event.Skip();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // With no items this is -1, and the End or Down keys then pass -1 to Choose, which ignores
        // it.
        const int last = static_cast<int>(m_items.size()) - 1;
        const int key = event.GetKeyCode();
        // Tested before the switch, because Alt+Down would otherwise be taken there for a plain
        // Down.
        if ((key == WXK_DOWN && event.AltDown()) || key == WXK_F4 || key == WXK_SPACE) {
            ShowList();
            return;
        }
        switch (key) {
        case WXK_UP:
        case WXK_LEFT:
            // With nothing selected m_selection is -1: Up gives max(0, -2) = 0 and Down gives
            // min(last, 0) = 0, so both keys start at the first item.
            Choose(std::max(0, m_selection - 1));
            return;
        case WXK_DOWN:
        case WXK_RIGHT:
            Choose(std::min(last, m_selection + 1));
            return;
        case WXK_HOME:
        case WXK_PAGEUP:
            Choose(0);
            return;
        case WXK_END:
        case WXK_PAGEDOWN:
            Choose(last);
            return;
        default:
            event.Skip();
        }
    });
    // The window has to exist by now, since DoInsertItems reads the sort flag from its style. The
    // size follows the items because the best size depends on the widest of them.
    Append(choices);
    SetInitialSize(size);
}

void qorChoice::Paint(wxDC& dc)
{
    if (IsSystemColorThemeActive()) {
        // The desktop's own look: its choice drawn by its renderer.
        const wxRect rect(wxPoint(0, 0), GetClientSize());
        dc.SetBackground(wxBrush(GetParentBackgroundWxColour(this)));
        dc.Clear();
        int flags = 0;
        if (!IsEnabled())
            flags |= wxCONTROL_DISABLED;
        if (HasFocus())
            flags |= wxCONTROL_FOCUSED;
        wxRendererNative::Get().DrawChoice(this, dc, rect, flags);
        dc.SetTextForeground(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_WINDOWTEXT
                                                                     : wxSYS_COLOUR_GRAYTEXT));
        dc.DrawLabel(GetStringSelection(), rect.Deflate(8, 0), wxALIGN_CENTER_VERTICAL);
        return;
    }
    DrawChoiceControl(dc, m_property, ReadChoiceFace(this, GetStringSelection()), true);
}

void qorChoice::ShowList()
{
    if (m_items.empty())
        return;
    // The popup is made at the first opening and used again later. The texts, selection and
    // colours are handed over at each opening, so changes made in between show up.
    if (m_popup == nullptr)
        m_popup = new ChoicePopup(this, [this](int n) { Choose(n); });
    wxArrayString texts;
    for (const Item& item : m_items)
        texts.Add(item.text);
    m_popup->Open(texts, m_selection,
                  MakeFieldColors(m_property.background, m_property.text, GetParentBackgroundColor(this), true, false));
}

// An index out of range, the current item again or a disabled control ends here with no event, so
// neither a key at the end of the list nor a second pick of the same item reports a change.
void qorChoice::Choose(int n)
{
    if (n < 0 || n >= static_cast<int>(m_items.size()) || n == m_selection || !IsEnabled())
        return;
    // Stored before the event goes out, so that a handler asking for the selection gets the new
    // one.
    SetSelection(n);
    SendSelectionChangedEvent(wxEVT_CHOICE);
}

void qorChoice::SetSelection(int n)
{
    // An index out of range clears the selection instead of being refused.
    m_selection = n >= 0 && n < static_cast<int>(m_items.size()) ? n : wxNOT_FOUND;
    Refresh(false);
}

int qorChoice::FindString(const wxString& s, bool bCase) const
{
    // Goes from the front, so of several equal texts the lowest index is returned.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text.IsSameAs(s, bCase))
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

wxString qorChoice::GetString(unsigned int n) const
{
    return n < m_items.size() ? m_items[n].text : wxString();
}

void qorChoice::SetString(unsigned int n, const wxString& string)
{
    if (n >= m_items.size())
        return;
    m_items[n].text = string;
    // The new text may be wider or narrower than the old, and the toolkit caches the best size
    // until told otherwise.
    InvalidateBestSize();
    Refresh(false);
}

// Widest text plus five spaces, the scaled button and two pixels. With a text of 60 pixels and a
// space of 4 by 13, the size is 60 + 20 + 15 + 2 = 97 by 23 at 100 percent, and 104 by 28 at 150
// percent, where the 22.5 of the button is cut to 22.
wxSize qorChoice::DoGetBestSize() const
{
    wxClientDC dc(const_cast<qorChoice*>(this));
    dc.SetFont(GetFont());
    int widest = 0;
    for (const Item& item : m_items)
        widest = std::max(widest, dc.GetTextExtent(item.text).x);
    const wxSize space = dc.GetTextExtent(" ");
    const int scale = GetDpiScalePercent();
    return wxSize(widest + 5 * space.x + scale * 15 / 100 + 2, space.y + 10 * scale / 100);
}

// Returns the index of the item inserted last, or wxNOT_FOUND when there was none to insert.
int qorChoice::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                             wxClientDataType type)
{
    int last = wxNOT_FOUND;
    for (unsigned int i = 0; i < items.GetCount(); ++i) {
        unsigned int at = pos + i;
        // In a sorted choice pos is ignored and each text finds its own place, case aside and
        // behind its equals: "b" put into a, B, c lands at index 2. The search relies on the items
        // being in that order already.
        if (HasFlag(wxCB_SORT))
            at = static_cast<unsigned int>(
                std::upper_bound(m_items.begin(), m_items.end(), items[i],
                                 [](const wxString& text, const Item& item) { return text.CmpNoCase(item.text) < 0; }) -
                m_items.begin());
        m_items.insert(m_items.begin() + at, Item{items[i], nullptr});
        // An item inserted at or before the selected one pushes it down: with selection 2, an
        // insertion at 2 makes it 3.
        if (m_selection != wxNOT_FOUND && static_cast<int>(at) <= m_selection)
            ++m_selection;
        // Comes after the insertion, because the data is stored in the item at this index.
        AssignNewItemClientData(at, clientData, i, type);
        last = static_cast<int>(at);
    }
    InvalidateBestSize();
    Refresh(false);
    return last;
}

void qorChoice::DoSetItemClientData(unsigned int n, void* clientData)
{
    if (n < m_items.size())
        m_items[n].data = clientData;
}

void* qorChoice::DoGetItemClientData(unsigned int n) const
{
    return n < m_items.size() ? m_items[n].data : nullptr;
}

void qorChoice::DoClear()
{
    m_items.clear();
    m_selection = wxNOT_FOUND;
    InvalidateBestSize();
    Refresh(false);
}

void qorChoice::DoDeleteOneItem(unsigned int n)
{
    if (n >= m_items.size())
        return;
    m_items.erase(m_items.begin() + n);
    // Deleting the selected item leaves nothing selected; deleting one before it moves the index
    // down, so selection 3 becomes 2 when item 1 goes.
    if (m_selection == static_cast<int>(n))
        m_selection = wxNOT_FOUND;
    else if (m_selection > static_cast<int>(n))
        --m_selection;
    Refresh(false);
}

}  // namespace qorThemes
