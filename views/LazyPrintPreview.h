#pragma once

// A print preview over a Printout that lays its pages out as they are asked
// for: until all are counted, the last page it offers is one past the pages
// known, so that paging on lays out the next page; once all are counted, the
// real last page.

#include <wx/print.h>

class LazyPrintPreview : public wxPrintPreview {
public:
    using wxPrintPreview::wxPrintPreview;

    int GetMaxPage() const override;
};
