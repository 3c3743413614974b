#pragma once

#include <wx/panel.h>

#include "netui/NetQueueRow.h"

class NetQueueControl;
class wxButton;
class wxGauge;
class wxStaticTextBase;

// One row of the transfer queue: the file name and status on top, the gauge
// with its cancel button, and the byte counts, URL or error below. Its
// events, the cancel button's click among them, go on to the control. The
// control's factory makes its child controls, so a themed factory gives a
// themed row.
class NetQueueItem : public wxPanel {
public:
    NetQueueItem() = default;
    NetQueueItem(NetQueueControl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name = "panel");
    bool Create(NetQueueControl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name = "panel");

    NetQueueRow& Row() { return m_row; }
    const NetQueueRow& Row() const { return m_row; }
    // Shows the row's texts, gauge and state in the child controls.
    void ShowRow();

    wxStaticTextBase* GetFileLabel() const { return m_fileLabel; }
    wxStaticTextBase* GetStatusLabel() const { return m_statusLabel; }
    wxStaticTextBase* GetProgressLabel() const { return m_progressLabel; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxButton* GetCancelButton() const { return m_cancelButton; }

private:
    void BuildRow();

    NetQueueControl* m_owner = nullptr;
    wxStaticTextBase* m_fileLabel = nullptr;
    wxStaticTextBase* m_statusLabel = nullptr;
    wxStaticTextBase* m_progressLabel = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_cancelButton = nullptr;
    NetQueueRow m_row;

    wxDECLARE_DYNAMIC_CLASS(NetQueueItem);
};
