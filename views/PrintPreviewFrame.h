#pragma once

// The print preview window. Its printout shows page 1 at once and counts the
// remaining pages while the program is idle, a slice at a time, so the window
// and the rest of the program keep answering (a termination request too);
// the status bar shows how far the counting is, and closing the window ends
// it. The page line always tells the count known at the time: the preview's
// own line would give the count it knew when it opened.

#include <wx/prntbase.h>

class Printout;

class PrintPreviewFrame : public wxPreviewFrame {
public:
    PrintPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title, const wxPoint& pos,
                      const wxSize& size, long style, const wxString& name);
    // Closed with its parent rather than by itself, it still gives the
    // windows it disabled back.
    ~PrintPreviewFrame() override;

    // Made at least as wide as its buttons need before it is first shown:
    // GTK refuses to draw a button squeezed below its own parts.
    void Initialize() override;

    wxPrintPreviewBase* GetPreview() const { return m_printPreview; }
    // The printout shown; null once the preview is gone.
    Printout* PreviewPrintout() const;

    // The first field takes the page line of the page shown, whatever text
    // it is handed.
    void SetStatusText(const wxString& text, int number = 0) override;

private:
    void OnIdle(wxIdleEvent& event);
    // "Page n of m" once every page is counted, the counting's progress
    // while it goes on, "Page n" before it starts.
    wxString PageLine() const;

    bool m_counted = false;
};
