#pragma once

// The preview pane beside a result list. In this form it shows no preview:
// it keeps the path it was asked to show, which the preview providers will
// draw.

#include "QORThemes/wx/qorpanel.h"

class PreviewSetup : public qorThemes::qorPanel {
public:
    PreviewSetup(wxWindow* parent, wxWindowID id, long style) : qorThemes::qorPanel(parent, id, wxDefaultPosition,
                                                                                    wxDefaultSize, style)
    {
    }

    void ShowFile(const wxString& path) { m_path = path; }
    void ClearPreview() { m_path.clear(); }
    const wxString& GetShownPath() const { return m_path; }

private:
    wxString m_path;
};
