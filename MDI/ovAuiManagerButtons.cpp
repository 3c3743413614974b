// The custom caption buttons of docked panes: where they lie, how they are
// drawn and how a click on one reaches its receiver.

#include "MDI/ovAuiManager.h"

#include <wx/aui/dockart.h>
#include <wx/dcclient.h>

namespace {

constexpr int kFirstCustomButton = wxAUI_BUTTON_CUSTOM1;
constexpr int kLastCustomButton = wxAUI_BUTTON_CUSTOM3;

// Works because both the button ids and their pane flags run consecutively: id 203 shifts
// buttonCustom1 by two and gives buttonCustom3. The id must lie in the range above.
int CustomButtonFlag(int buttonId)
{
    return wxAuiPaneInfo::buttonCustom1 << (buttonId - kFirstCustomButton);
}

int ToolkitState(bool hovered, bool pressed)
{
    // A pressed button is usually hovered as well, so pressed is tested first.
    if (pressed)
        return wxAUI_BUTTON_STATE_PRESSED;
    return hovered ? wxAUI_BUTTON_STATE_HOVER : wxAUI_BUTTON_STATE_NORMAL;
}

}  // namespace

ovAuiManager::ovAuiManager(wxWindow* managedWindow, unsigned int flags) : wxAuiManager(managedWindow, flags)
{
    // Handlers bound here run before the toolkit's own event table, so an event reaches its
    // docking code only where a handler skips it.
    Bind(wxEVT_AUI_RENDER, &ovAuiManager::OnRenderCustomButtons, this);
    Bind(wxEVT_MOTION, &ovAuiManager::OnCustomButtonMotion, this);
    Bind(wxEVT_LEFT_DOWN, &ovAuiManager::OnCustomButtonDown, this);
    Bind(wxEVT_LEFT_UP, &ovAuiManager::OnCustomButtonUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &ovAuiManager::OnCustomButtonLeave, this);
    Bind(wxEVT_SIZE, &ovAuiManager::OnManagedSize, this);
}

void ovAuiManager::SetPaneButtonReceiver(int buttonId, wxEvtHandler* receiver)
{
    // The map does not own the receiver, so pass null here before destroying one.
    if (receiver != nullptr)
        m_buttonReceivers[buttonId] = receiver;
    else
        m_buttonReceivers.erase(buttonId);
}

wxRect ovAuiManager::CaptionRect(const wxAuiPaneInfo& pane) const
{
    if (!pane.IsShown() || !pane.IsDocked() || !pane.HasCaption())
        return {};
    for (size_t i = 0; i < m_uiParts.GetCount(); ++i) {
        const wxAuiDockUIPart& part = m_uiParts[i];
        // Compared by window, so a copy of the pane's info finds its caption too. The parts date
        // from the last layout.
        if (part.pane != nullptr && part.pane->window == pane.window && part.type == wxAuiDockUIPart::typeCaption)
            return part.rect;
    }
    return {};
}

wxRect ovAuiManager::CustomButtonRect(const wxAuiPaneInfo& pane, int buttonId) const
{
    if (buttonId < kFirstCustomButton || buttonId > kLastCustomButton || !pane.HasFlag(CustomButtonFlag(buttonId)) ||
        m_art == nullptr)
        return {};
    const wxRect caption = CaptionRect(pane);
    if (caption.IsEmpty())
        return {};
    // Zero means that no button of the toolkit's own has been found yet; the loop keeps the
    // leftmost one.
    int left = 0;
    for (size_t i = 0; i < m_uiParts.GetCount(); ++i) {
        const wxAuiDockUIPart& part = m_uiParts[i];
        if (part.pane != nullptr && part.pane->window == pane.window &&
            part.type == wxAuiDockUIPart::typePaneButton && (left == 0 || part.rect.x < left))
            left = part.rect.x;
    }
    const int size = m_art->GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
    // With a caption from x 0 to 199, size 14 and no toolkit buttons, left becomes 200: button 201
    // starts at 186 and 202 at 172. Without 201, button 202 moves up to 186.
    if (left == 0)
        left = caption.GetRight() + 1;
    // Later custom buttons stand further left, each one button wide.
    for (int other = kFirstCustomButton; other < buttonId; ++other)
        if (pane.HasFlag(CustomButtonFlag(other)))
            left -= size;
    wxRect rect(left - size, caption.y, size, caption.height);
    // A caption too narrow for the button clips it, down to an empty rectangle that is neither
    // drawn nor hit.
    return rect.Intersect(caption);
}

ovAuiManager::CustomButtonHit ovAuiManager::CustomButtonAt(const wxPoint& point) const
{
    for (size_t i = 0; i < m_panes.GetCount(); ++i)
        for (int button = kFirstCustomButton; button <= kLastCustomButton; ++button)
            if (CustomButtonRect(m_panes[i], button).Contains(point))
                return {m_panes[i].name, button};
    // The empty pane name marks a miss, which the mouse handlers test for.
    return {};
}

void ovAuiManager::DrawCustomButton(wxDC& dc, const CustomButtonHit& hit)
{
    wxAuiPaneInfo& pane = GetPane(hit.pane);
    const wxRect rect = CustomButtonRect(pane, hit.button);
    // A rectangle that is not empty also guarantees that m_art is set.
    if (rect.IsEmpty())
        return;
    m_art->DrawPaneButton(dc, m_frame, hit.button, ToolkitState(m_hovered == hit, m_pressed == hit), rect, pane);
}

void ovAuiManager::DrawCustomButtons(wxDC& dc)
{
    for (size_t i = 0; i < m_panes.GetCount(); ++i)
        for (int button = kFirstCustomButton; button <= kLastCustomButton; ++button)
            DrawCustomButton(dc, {m_panes[i].name, button});
}

void ovAuiManager::RedrawCustomButton(const CustomButtonHit& hit)
{
    // Callers may pass a miss unchecked, as when the pointer enters from outside any button.
    if (hit.pane.empty() || m_frame == nullptr)
        return;
    wxClientDC dc(m_frame);
    DrawCustomButton(dc, hit);
}

void ovAuiManager::OnRenderCustomButtons(wxAuiManagerEvent& event)
{
    // The toolkit paints first, since its captions would cover the buttons. The event is not
    // skipped, so this call is its only painting.
    OnRender(event);
    if (event.GetDC() != nullptr)
        DrawCustomButtons(*event.GetDC());
}

void ovAuiManager::OnCustomButtonMotion(wxMouseEvent& event)
{
    const CustomButtonHit hit = CustomButtonAt(event.GetPosition());
    if (!(hit == m_hovered)) {
        const CustomButtonHit previous = m_hovered;
        // Set before both redraws, because drawing reads the state from m_hovered: the old button
        // turns normal, the new one highlighted.
        m_hovered = hit;
        RedrawCustomButton(previous);
        RedrawCustomButton(hit);
    }
    // During a press the toolkit sees no motion; the press itself survives sliding off the button
    // within the window.
    if (!m_pressed.pane.empty())
        return;
    event.Skip();
}

void ovAuiManager::OnCustomButtonDown(wxMouseEvent& event)
{
    const CustomButtonHit hit = CustomButtonAt(event.GetPosition());
    if (hit.pane.empty()) {
        event.Skip();
        return;
    }
    // No pointer capture: a release elsewhere simply cancels the click.
    m_pressed = hit;
    // Not skipped, or the toolkit would take the press as the start of a caption drag.
    RedrawCustomButton(hit);
}

void ovAuiManager::OnCustomButtonUp(wxMouseEvent& event)
{
    if (m_pressed.pane.empty()) {
        // The end of a drag of a divider: the sizes it left are the person's.
        CallAfter([this] { TakeGrowthBase(); });
        // The toolkit ends its drag within this event; the queued call then reads the final dock
        // size.
        event.Skip();
        return;
    }
    const CustomButtonHit pressed = m_pressed;
    // Cleared before the redraw, which would otherwise show it pressed, and before the receiver
    // runs.
    m_pressed = {};
    RedrawCustomButton(pressed);
    // Pressing 201 and releasing on 202, or on another pane's 201, sends nothing.
    if (!(CustomButtonAt(event.GetPosition()) == pressed))
        return;
    const auto receiver = m_buttonReceivers.find(pressed.button);
    if (receiver == m_buttonReceivers.end())
        return;
    wxCommandEvent command(wxEVT_MENU, pressed.button);
    command.SetEventObject(m_frame);
    receiver->second->ProcessEvent(command);
}

void ovAuiManager::OnCustomButtonLeave(wxMouseEvent& event)
{
    const CustomButtonHit hovered = m_hovered;
    m_hovered = {};
    // Without capture, a release outside may never arrive, and a stale press would keep blocking
    // motion.
    m_pressed = {};
    RedrawCustomButton(hovered);
    event.Skip();
}
