/*
 * Shows a list in a transient popup and reports the chosen row through a callback. Open refills
 * the same list each time, then sizes, places and shows the popup. A click first selects the row
 * under the mouse and then takes the same path as Enter, through ChooseCurrent.
 */
#include "QORThemes/wx/choicepopup.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/vlbox.h>

#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

// The items, each on one line; the current one in swapped colours.
class ChoiceList : public wxVListBox {
public:
    explicit ChoiceList(wxWindow* parent) : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE) {}

    wxArrayString items;
    FieldColors colors;

private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        const bool current = IsSelected(n);
        dc.SetTextForeground(ToWxColour(current ? colors.background : colors.text));
        dc.DrawText(items[n], rect.x + 2, rect.y + 1);
    }
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        const wxColour fill = ToWxColour(IsSelected(n) ? colors.text : colors.background);
        // The pen matches the brush, so the row's edge pixels get the fill colour too.
        dc.SetPen(wxPen(fill));
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(rect);
    }
    // Open computes the popup's height from this same row height; the two must change together.
    wxCoord OnMeasureItem(size_t) const override { return GetCharHeight() + 2; }
};

}  // namespace

ChoicePopup::ChoicePopup(wxWindow* owner, std::function<void(int)> chosen)
    : wxPopupTransientWindow(owner, wxBORDER_NONE), m_owner(owner), m_list(new ChoiceList(this)),
      m_chosen(std::move(chosen))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    SetSizer(sizer);
    m_list->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        const int row = m_list->VirtualHitTest(event.GetPosition().y);
        if (row != wxNOT_FOUND) {
            m_list->SetSelection(row);
            ChooseCurrent();
        }
    });
    // Other keys are skipped on to the list, which needs them to move its selection.
    m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
            ChooseCurrent();
        else if (event.GetKeyCode() == WXK_ESCAPE)
            Dismiss();
        else
            event.Skip();
    });
}

void ChoicePopup::Open(const wxArrayString& items, int selection, const FieldColors& colors)
{
    auto* list = static_cast<ChoiceList*>(m_list);
    // The items are stored before the count is set, because drawing indexes them by row.
    list->items = items;
    list->colors = colors;
    list->SetBackgroundColour(ToWxColour(colors.background));
    list->SetItemCount(items.size());
    list->SetSelection(selection);
    // An empty list still gets one row, and 20 items get 12 with the rest reached by scrolling. At
    // a character height of 16 that is 12 * 18 + 2 = 218 pixels.
    const int rows = std::clamp(static_cast<int>(items.size()), 1, 12);
    const wxSize size(m_owner->GetSize().x, rows * (m_list->GetCharHeight() + 2) + 2);
    SetSize(size);
    m_list->SetSize(size);
    Position(m_owner->ClientToScreen(wxPoint(0, 0)), wxSize(0, m_owner->GetSize().y));
    Popup(m_list);
}

void ChoicePopup::ChooseCurrent()
{
    // The row is read before the popup closes, and the callback runs after it, so it must be
    // callable.
    const int row = m_list->GetSelection();
    Dismiss();
    if (row != wxNOT_FOUND)
        m_chosen(row);
}

}  // namespace qorThemes
