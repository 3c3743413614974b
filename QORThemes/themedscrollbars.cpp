/*
 * Replaces a window's GTK scroll bars with theme-painted ones while GTK's adjustments keep the
 * scroll state. Attach builds the bars, files them in one map keyed by window, and runs Switch,
 * which picks GTK's policy for each direction and then calls Layout. Adjustment signals and the
 * window's size and move events lead back to Layout, which sizes the strips and places the bars.
 * The map owns each ThemedScrollBars object; the window's destroy event erases the entry, and the
 * destructor then disconnects the signals and destroys the bars.
 */
#include "QORThemes/themedscrollbars.h"

#include <map>
#include <memory>

#include <gtk/gtk.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/window.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/scrollbarpaint.h"
#include "QORThemes/scrollbars.h"
#include "QORThemes/themablecontrol.h"
#include "platform/OwnScrollBar.h"

namespace qorThemes {

namespace {

std::map<const wxWindow*, std::unique_ptr<ThemedScrollBars>>& Attached()
{
    static std::map<const wxWindow*, std::unique_ptr<ThemedScrollBars>> attached;
    return attached;
}

// Null for a window without an inner drawing widget or whose outer widget is not a scrolled
// window. Attach turns such windows away, so the other callers use the result unchecked.
GtkScrolledWindow* ScrolledWindowOf(const wxWindow* window)
{
    return window->m_wxwindow != nullptr && GTK_IS_SCROLLED_WINDOW(window->m_widget)
               ? GTK_SCROLLED_WINDOW(window->m_widget)
               : nullptr;
}

// Index 0 is vertical and 1 horizontal, the order of every two-element array of the class.
GtkAdjustment* AdjustmentOf(const wxWindow* window, int index)
{
    GtkScrolledWindow* scrolled = ScrolledWindowOf(window);
    return index == 0 ? gtk_scrolled_window_get_vadjustment(scrolled)
                      : gtk_scrolled_window_get_hadjustment(scrolled);
}

// A range of 0 to 500 with a page of 200 needs a bar; a range of 0 to 200 with the same page does
// not, since it fits exactly.
bool Needed(GtkAdjustment* adjustment)
{
    return gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_lower(adjustment) >
           gtk_adjustment_get_page_size(adjustment);
}

void OnAdjustmentChanged(GtkAdjustment* /*adjustment*/, gpointer data)
{
    static_cast<ThemedScrollBars*>(data)->Layout();
}

// The parts in the scroll-bar colours of the current theme.
void PaintPart(wxWindow* window, wxDC& dc, const wxRect& rect, int part, int state, bool horizontal)
{
    static ThemePropertyScrollBar property;
    property.Update(0);
    ScrollBarCustomDraw request;
    request.window = window;
    request.drawStage = CDDS_ITEMPREPAINT;
    request.dc = &dc;
    request.rect = rect;
    request.item = part;
    request.state = state;
    request.bar = horizontal ? SB_BAR_HORIZONTAL : SB_BAR_VERTICAL;
    long result = 0;
    ThemableControl::MSWOnScrollbarNotify(property, &request, &result);
}

}  // namespace

void ThemedScrollBars::Attach(wxWindow* window)
{
    // The parent is required because the bars are created as its children. The map lookup keeps a
    // second call from replacing, and so destroying, bars already in use.
    if (window == nullptr || window->GetParent() == nullptr || ScrolledWindowOf(window) == nullptr ||
        Attached().count(window) != 0 || (!window->HasScrollbar(wxVERTICAL) && !window->HasScrollbar(wxHORIZONTAL)))
        return;
    // The constructor is private, out of reach of std::make_unique, so the new object is handed to
    // the map's pointer directly.
    auto* bars = new ThemedScrollBars(window);
    Attached()[window].reset(bars);
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
        // Destroy events propagate from child windows to their parents; without this test a dying
        // child would take away the bars of a window that lives on.
        if (event.GetEventObject() == window)
            Attached().erase(window);
        event.Skip();
    });
    bars->Switch();
}

ThemedScrollBars::ThemedScrollBars(wxWindow* window) : m_window(window)
{
    GtkPolicyType policy[2];
    // GTK gives the horizontal policy first, so the arguments are crossed to keep vertical in slot
    // 0.
    gtk_scrolled_window_get_policy(ScrolledWindowOf(window), &policy[1], &policy[0]);
    const int orientations[] = {wxVERTICAL, wxHORIZONTAL};
    for (int i = 0; i < 2; ++i) {
        // Kept even for a direction without a bar of ours, because Switch hands GTK both policies
        // together.
        m_nativePolicy[i] = policy[i];
        if (!window->HasScrollbar(orientations[i]))
            continue;
        m_bars[i] = new platform::OwnScrollBar(
            window->GetParent(), window, orientations[i],
            [window](wxDC& dc, const wxRect& rect, int part, int state, bool horizontal) {
                PaintPart(window, dc, rect, part, state, horizontal);
            });
        m_bars[i]->Hide();
        // "changed" reports a new range or page size, which can make a bar appear or vanish;
        // "value-changed" reports scrolling, after which the bar must be redrawn.
        g_signal_connect(AdjustmentOf(window, i), "changed", G_CALLBACK(OnAdjustmentChanged), this);
        g_signal_connect(AdjustmentOf(window, i), "value-changed", G_CALLBACK(OnAdjustmentChanged), this);
    }
    if (m_bars[0] != nullptr && m_bars[1] != nullptr) {
        m_corner = new wxWindow(window->GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                "scrollBarCorner");
        // wxAutoBufferedPaintDC requires this background style on the window it paints.
        m_corner->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_corner->Hide();
        wxWindow* corner = m_corner;
        corner->Bind(wxEVT_PAINT, [window, corner](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(corner);
            PaintPart(window, dc, wxRect(corner->GetClientSize()), SB_PART_CORNER, 0, false);
        });
    }
    window->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Layout();
        event.Skip();
    });
    // The bars are placed in the parent's coordinates, so they must follow a move even when the
    // size stays the same.
    window->Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        Layout();
        event.Skip();
    });
}

ThemedScrollBars::~ThemedScrollBars()
{
    // The window is going: its adjustments stop calling, and the bars, our
    // windows in its parent, go with it.
    for (int i = 0; i < 2; ++i) {
        if (m_bars[i] == nullptr)
            continue;
        // Matching by data removes both handlers of this adjustment at once; one left behind would
        // call Layout on a deleted object.
        g_signal_handlers_disconnect_by_data(AdjustmentOf(m_window, i), this);
        m_bars[i]->Destroy();
    }
    if (m_corner != nullptr)
        m_corner->Destroy();
}

void ThemedScrollBars::SwitchAll()
{
    for (auto& [window, bars] : Attached())
        bars->Switch();
}

ThemedScrollBars* ThemedScrollBars::Find(const wxWindow* window)
{
    const auto found = Attached().find(window);
    return found != Attached().end() ? found->second.get() : nullptr;
}

std::size_t ThemedScrollBars::CountAttached()
{
    return Attached().size();
}

platform::OwnScrollBar* ThemedScrollBars::GetBar(int orientation) const
{
    return m_bars[orientation == wxVERTICAL ? 0 : 1];
}

void ThemedScrollBars::Switch()
{
    // Set before Layout runs, since Layout reserves no space and hides the bars while this is
    // false.
    m_themed = AreThemedScrollBarsInUse();
    GtkScrolledWindow* scrolled = ScrolledWindowOf(m_window);
    // The external policy hides GTK's bar but leaves the content scrollable. A direction without a
    // bar of ours keeps its native policy.
    if (m_themed)
        gtk_scrolled_window_set_policy(scrolled, m_bars[1] ? GTK_POLICY_EXTERNAL : GtkPolicyType(m_nativePolicy[1]),
                                       m_bars[0] ? GTK_POLICY_EXTERNAL : GtkPolicyType(m_nativePolicy[0]));
    else
        gtk_scrolled_window_set_policy(scrolled, GtkPolicyType(m_nativePolicy[1]), GtkPolicyType(m_nativePolicy[0]));
    Layout();
    for (platform::OwnScrollBar* bar : m_bars)
        if (bar != nullptr)
            bar->Refresh(false);
}

void ThemedScrollBars::Layout()
{
    // Integer arithmetic rounds down: at 150 percent, 17 * 150 / 100 gives 25.
    const int thickness = 17 * GetDpiScalePercent() / 100;
    int reserve[2];
    for (int i = 0; i < 2; ++i)
        reserve[i] = m_themed && m_bars[i] != nullptr && Needed(AdjustmentOf(m_window, i)) ? thickness : 0;
    // The size event posted below brings control back here through the size handler. The new
    // values are stored first, so that pass finds them unchanged and posts nothing more, unless
    // the need for a bar has changed meanwhile.
    if (reserve[0] != m_reserved[0] || reserve[1] != m_reserved[1]) {
        // The client area gives up the strips the bars stand in.
        m_reserved[0] = reserve[0];
        m_reserved[1] = reserve[1];
        gtk_widget_set_margin_end(m_window->m_wxwindow, reserve[0]);
        gtk_widget_set_margin_bottom(m_window->m_wxwindow, reserve[1]);
        gtk_widget_queue_resize(m_window->m_wxwindow);
        m_window->SendSizeEvent(wxSEND_EVENT_POST);
    }
    // The window's rectangle inside its border, in its parent's coordinates.
    const wxSize border = m_window->GetWindowBorderSize() / 2;
    // GetWindowBorderSize counts both sides together, so half of it is the border on one side.
    const wxRect inner(m_window->GetPosition() + border, m_window->GetSize() - 2 * border);
    // GetRight and GetBottom name the last pixel inside, hence the + 1: with x 0, width 300 and a
    // strip of 17, the vertical bar starts at 299 + 1 - 17 = 283. Each bar stops short by the
    // other's thickness, which leaves the corner square free.
    const wxRect places[] = {
        wxRect(inner.GetRight() + 1 - reserve[0], inner.y, reserve[0], inner.height - reserve[1]),
        wxRect(inner.x, inner.GetBottom() + 1 - reserve[1], inner.width - reserve[0], reserve[1]),
    };
    for (int i = 0; i < 2; ++i) {
        platform::OwnScrollBar* bar = m_bars[i];
        if (bar == nullptr)
            continue;
        bar->Show(reserve[i] != 0);
        if (reserve[i] == 0)
            continue;
        bar->SetSize(places[i]);
        // The strip lies within the window's own rectangle, so the bar has to stand above its
        // sibling to be seen.
        bar->Raise();
        bar->Refresh(false);
    }
    if (m_corner != nullptr) {
        m_corner->Show(reserve[0] != 0 && reserve[1] != 0);
        m_corner->SetSize(inner.GetRight() + 1 - reserve[0], inner.GetBottom() + 1 - reserve[1], reserve[0],
                          reserve[1]);
        m_corner->Raise();
        m_corner->Refresh(false);
    }
}

}  // namespace qorThemes
