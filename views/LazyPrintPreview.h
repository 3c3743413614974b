#pragma once

// A print preview over a Printout that lays its pages out as they are asked
// for: until all are counted, the last page it offers is one past the pages
// known, so that paging on lays out the next page; once all are counted, the
// real last page. Its own Print button prints by the program's road to a
// print, not by the toolkit's printer, so that a print from the preview is
// watched and told as every other.

#include <functional>

#include <wx/print.h>

class LazyPrintPreview : public wxPrintPreview {
public:
    // `print` prints what the preview shows: with the print dialog when
    // `prompt`, over `parent`, the preview's window; true once printed.
    using PrintRoad = std::function<bool(bool prompt, wxWindow* parent)>;

    LazyPrintPreview(wxPrintout* shown, wxPrintout* printed, wxPrintDialogData* data, PrintRoad print);

    int GetMaxPage() const override;
    bool Print(bool interactive) override;

private:
    PrintRoad m_print;
};
