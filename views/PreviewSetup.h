#pragma once

// The preview pane beside the output notebook, in its least form until the
// file previews exist: it remembers the file it was asked to show and names
// it. The output panel drives it through these two operations only.

#include <wx/stattext.h>

#include "QORThemes/wx/qorpanel.h"

class PreviewSetup : public qorThemes::qorPanel {
public:
    PreviewSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Clears the current preview and shows `path`; nothing for the empty
    // path or one that is not on disk.
    void ShowFile(const wxString& path);
    // Clears whatever is shown and keeps the pane.
    void ClearPreview();
    const wxString& GetShownFile() const { return m_shownFile; }

private:
    wxStaticText* m_label = nullptr;
    wxString m_shownFile;
};
