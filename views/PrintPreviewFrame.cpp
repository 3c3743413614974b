/*
 * Runs a preview window that finishes counting its pages in idle time. Each idle event lays out
 * one timed slice, passes the new total to the control bar and rewrites the page line, then asks
 * for another event until the count is complete.
 */
#include "views/PrintPreviewFrame.h"

#include <wx/print.h>
#include <wx/utils.h>

#include "views/Printout.h"

namespace {

// The time one idle slice lays out pages for.
constexpr long kSliceMilliseconds = 40;

}  // namespace

PrintPreviewFrame::PrintPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPreviewFrame(preview, parent, title, pos, size, style, name)
{
    Bind(wxEVT_IDLE, &PrintPreviewFrame::OnIdle, this);
}

PrintPreviewFrame::~PrintPreviewFrame()
{
    // Cleared after deletion so that the base class cannot delete it a second time.
    delete m_windowDisabler;
    m_windowDisabler = nullptr;
}

void PrintPreviewFrame::Initialize()
{
    wxPreviewFrame::Initialize();
    const wxSize client = GetClientSize();
    const int needed = GetControlBar() != nullptr ? GetControlBar()->GetBestSize().x : 0;
    if (needed > client.x) {
        SetClientSize(needed, client.y);
        Layout();
    }
}

Printout* PrintPreviewFrame::PreviewPrintout() const
{
    // Null as well for a printout of another class.
    return m_printPreview != nullptr ? dynamic_cast<Printout*>(m_printPreview->GetPrintout()) : nullptr;
}

void PrintPreviewFrame::SetStatusText(const wxString& text, int number)
{
    wxPreviewFrame::SetStatusText(number == 0 && PreviewPrintout() != nullptr ? PageLine() : text, number);
}

// Needs a Printout in the preview; callers check PreviewPrintout first, as it is used here without
// a test.
wxString PrintPreviewFrame::PageLine() const
{
    const Printout* printout = PreviewPrintout();
    const int current = m_printPreview->GetCurrentPage();
    if (printout->IsLaidOut())
        return wxString::Format(_("Page %d of %d"), current, printout->GetPageCount());
    if (!printout->IsPrepared())
        return wxString::Format(_("Page %d"), current);
    // The percentage is cut down, so 0.999 shows as 99%.
    return wxString::Format(_("Page %d - counting pages: %d%% (%d so far)"), current,
                            static_cast<int>(printout->GetLayoutProgress() * 100), printout->GetPageCount());
}

void PrintPreviewFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Without the test for a prepared printout, LayOutMore would answer true for lack of a pager,
    // and the counting would be marked finished before it began.
    Printout* printout = PreviewPrintout();
    // The printout is prepared when page 1 is first drawn.
    if (m_counted || printout == nullptr || !printout->IsPrepared() || GetControlBar() == nullptr)
        return;
    const bool done = printout->LayOutMore(kSliceMilliseconds);
    const int pages = printout->GetPageCount();
    // The control bar's page range has to follow each slice, or the user could not move to newly
    // found pages.
    GetControlBar()->SetPageInfo(1, pages);
    SetStatusText(PageLine());
    m_counted = done;
    if (!done)
        event.RequestMore();
}
