/*
 * Builds the child controls of one queue row and copies the state of its NetQueueRow into them.
 * Create makes the panel and then the controls, through the owner's factory; after that, whoever
 * changes the data through Row() must call ShowRow, since nothing here watches it for changes.
 */
#include "netui/NetQueueItem.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "netui/ControlsObjectFactory.h"
#include "netui/NetQueueControl.h"

wxIMPLEMENT_DYNAMIC_CLASS(NetQueueItem, wxPanel);

namespace {

// A black cross on a transparent ground.
const char* const kCrossXpm[] = {
    "8 8 2 1",
    "X c #000000",
    "- c None",
    "XX----XX",
    "XXX--XXX",
    "-XXXXXX-",
    "--XXXX--",
    "--XXXX--",
    "-XXXXXX-",
    "XXX--XXX",
    "XX----XX",
};

}  // namespace

NetQueueItem::NetQueueItem(NetQueueControl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    Create(owner, id, pos, size, style, name);
}

bool NetQueueItem::Create(NetQueueControl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    // Set before BuildRow, which reaches the factory through the owner; the owner must therefore
    // already have its own factory.
    m_owner = owner;
    if (!wxPanel::Create(owner, id, pos, size, style, name))
        return false;
    BuildRow();
    return true;
}

void NetQueueItem::BuildRow()
{
    wxFont font = GetFont();
    // Two points below the panel's font, so 9 becomes 7; the three labels share it.
    font.SetPointSize(font.GetPointSize() - 2);
    SetBackgroundColour(wxColour(236, 244, 255));
    qor::ControlsObjectFactory& factory = m_owner->GetFactory();
    // The texts given to the labels here are placeholders until the first ShowRow.
    m_fileLabel = factory.CreateStaticText(this, wxID_ANY, "file", wxDefaultPosition, wxDefaultSize, 0);
    m_progressLabel = factory.CreateStaticText(this, wxID_ANY, "progress", wxDefaultPosition, wxDefaultSize, 0);
    // The range of 100 lets the gauge take the row's percentage directly.
    m_gauge = factory.CreateGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(50, 16), wxGA_HORIZONTAL);
    // An id of its own: with the standard Cancel id, Escape in the window,
    // or its close box, would cancel a transfer.
    m_cancelButton = factory.CreateButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(16, 16),
                                          wxBU_EXACTFIT | wxBU_NOTEXT | wxBORDER_NONE);
    m_cancelButton->SetBitmap(wxBitmap(kCrossXpm));
    m_statusLabel =
        factory.CreateStaticText(this, wxID_ANY, "status", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    for (wxStaticTextBase* label : {m_fileLabel, m_progressLabel, m_statusLabel})
        label->SetFont(font);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the file name all the spare width, which keeps the status at the right
    // edge.
    top->Add(m_fileLabel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 0);
    top->Add(m_statusLabel, 0, wxLEFT | wxRIGHT | wxTOP, 0);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(m_gauge, 1, wxALIGN_CENTER_VERTICAL, 0);
    middle->Add(m_cancelButton, 0, wxLEFT | wxRIGHT, 3);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    lines->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    lines->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    lines->Add(m_progressLabel, 0, wxEXPAND | wxALL, 3);
    SetSizer(lines);
}

void NetQueueItem::ShowRow()
{
    m_fileLabel->SetLabel(m_row.FileText());
    m_statusLabel->SetLabel(m_row.StatusText());
    m_progressLabel->SetLabel(m_row.ProgressText());
    // Pulsing stands for a transfer whose total size is unknown; setting a value puts the gauge
    // back to showing a share.
    if (m_row.GaugePulsing())
        m_gauge->Pulse();
    else
        m_gauge->SetValue(m_row.GaugeValue());
    const bool enabled = m_row.ControlsEnabled();
    m_gauge->Enable(enabled);
    m_cancelButton->Enable(enabled);
    // Set on each call, not just at the end, because a finished row can go on with its next file
    // and needs both controls back.
    m_gauge->Show(!m_row.Finished());
    m_cancelButton->Show(!m_row.Finished());
    Refresh(true);
    // Comes last: hidden controls give up their space in the sizer and new label texts have new
    // widths, so the positions must be worked out again.
    Layout();
}
