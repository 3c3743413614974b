/*
 * Prints a text file through the toolkit's print framework. OnPreparePrinting measures the device,
 * builds the layout for the current mode and hands it to a pager, which then answers HasPage,
 * GetPageInfo and OnPrintPage. Scale and edges are worked out again for each page drawn, while the
 * layout keeps the width and line count found at preparation. The file name and column flags must
 * therefore be set before that. A printer has the whole file laid out in advance, a preview only
 * what is asked for plus the slices of LayOutMore.
 */
#include "views/Printout.h"

#include <algorithm>

#include <wx/datetime.h>
#include <wx/stopwatch.h>
#include <wx/dc.h>

#include "config/ovConfig.h"
#include "util/DCTextPainter.h"
#include "views/PrintLayout.h"
#include "views/PrintPager.h"

// The page setup is built from `m_printData`, which must stay declared before it.
Printout::Printout(const wxString& title)
    : wxPrintout(title),
      m_pageSetup(m_printData),
      m_font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxString())
{
    // Zero margins leave the minimums in SetScaleAndMargins to decide the page edges.
    m_pageSetup.SetMarginTopLeft(wxPoint(0, 0));
    m_pageSetup.SetMarginBottomRight(wxPoint(0, 0));
}

Printout::~Printout() = default;

void Printout::SetPrintData(const wxPageSetupDialogData* data)
{
    if (data != nullptr)
        m_pageSetup = *data;
    else
        m_pageSetup.SetPrintData(m_printData);
}

// The mode is read afresh at each call and must not change between preparation and the last page,
// because it chooses both the layout and the way lines are drawn.
bool Printout::IsDuplicatesMode() const
{
    return ovConfig::Get()->Getmode() == 1;
}

void Printout::SetScaleAndMargins(wxDC& dc)
{
    dc.SetFont(m_font);
    int screenX = 0;
    int screenY = 0;
    int printerX = 0;
    int printerY = 0;
    GetPPIScreen(&screenX, &screenY);
    GetPPIPrinter(&printerX, &printerY);
    // A resolution reported as zero falls back to 96 for the screen, and to the screen's own value
    // for the printer, which makes the scale 1.
    if (screenX <= 0)
        screenX = 96;
    if (printerX <= 0)
        printerX = screenX;
    const double scale = static_cast<double>(printerX) / screenX;
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    int dcWidth = 0;
    int dcHeight = 0;
    dc.GetSize(&dcWidth, &dcHeight);
    // Shrinks the scale when the device is smaller than the page: 600 over 96 gives 6.25, and a
    // preview half the page's width draws at 3.125.
    const double overall = pageWidth > 0 ? scale * dcWidth / pageWidth : scale;
    if (overall > 0)
        dc.SetUserScale(overall, overall);
    // Logical units per millimetre; the printer resolution cancels out, so a 96 dpi screen gives
    // about 3.78.
    m_mmFactor = printerX / (scale * 25.4);
    GetPageSizeMM(&m_pageWidthMM, &m_pageHeightMM);
    const wxPoint topLeft = m_pageSetup.GetMarginTopLeft();
    const wxPoint bottomRight = m_pageSetup.GetMarginBottomRight();
    // The edges never come closer to the paper than 5 mm at the sides, 15 at the top and 10 at the
    // bottom. The header's text starts one line above the top edge and the footer hangs below the
    // bottom one, so both need that room.
    m_left = std::max(topLeft.x, 5) * m_mmFactor;
    m_top = std::max(topLeft.y, 15) * m_mmFactor;
    m_right = std::min(m_pageWidthMM - bottomRight.x, m_pageWidthMM - 5) * m_mmFactor;
    m_bottom = std::min(m_pageHeightMM - bottomRight.y, m_pageHeightMM - 10) * m_mmFactor;
}

bool Printout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

wxDC& Printout::MeasuringDC()
{
    return IsPreview() ? static_cast<wxDC&>(m_measureDC) : *GetDC();
}

void Printout::OnPreparePrinting()
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return;
    // Must come first: the character height and the edges used below are in the units it sets.
    SetScaleAndMargins(*dc);
    const int charHeight = dc->GetCharHeight();
    m_linesPerPage = LinesPerPage(m_top, m_bottom, charHeight);
    // The bracket is the right margin, the page width less the right edge.
    const int width = static_cast<int>(GetLogicalPageRect().width - m_left - (m_pageWidthMM * m_mmFactor - m_right));
    if (IsPreview()) {
        // Nothing is drawn on this bitmap; a memory device needs one selected before it can
        // measure.
        m_measureBitmap.Create(8, 8);
        m_measureDC.SelectObject(m_measureBitmap);
        m_measureDC.SetFont(m_font);
        double x = 1.0;
        double y = 1.0;
        // Text widths can round differently at another scale, so the preview's scale is copied.
        dc->GetUserScale(&x, &y);
        m_measureDC.SetUserScale(x, y);
    }
    // Looks the device up at each call instead of keeping a reference. It captures `this`, which
    // is sound because the pager holding it belongs to this object.
    const MeasureText measure = [this](const wxString& text) {
        int measured = 0;
        GetTextWidthWithTabs(MeasuringDC(), text, &measured);
        return measured;
    };
    PrintPager::LayoutLine layout;
    if (IsDuplicatesMode()) {
        // Stays empty in the other mode, where OnPrintPage has no columns to pass on.
        m_widths = DuplicateColumnWidths(m_shown, width);
        const int tabWidth = MeasuringDC().GetTextExtent("\t").x;
        layout = [this, width, tabWidth, measure](const wxString& line, wxArrayString& out) {
            for (const wxString& fitted : FitDuplicateLines(wxArrayString(1, &line), m_shown, width, tabWidth, measure))
                out.push_back(fitted);
        };
    } else {
        layout = [width, measure](const wxString& line, wxArrayString& out) {
            WrapFindFilesLine(line, width, measure, out);
        };
    }
    m_pager = std::make_unique<PrintPager>(layout, m_linesPerPage);
    // The result needs no test: a file that cannot be read leaves the pager complete with one
    // empty page.
    m_pager->Open(fileToPrint);
    // A printer is handed the page count before the first page.
    if (!IsPreview())
        while (!m_pager->LayOutMore(1000)) {
        }
}

// In a preview this is only the count known so far, which PrintPreviewFrame corrects as its idle
// slices go on.
void Printout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *pageFrom = 1;
    *maxPage = GetPageCount();
    *pageTo = GetPageCount();
}

int Printout::GetPageCount() const
{
    return m_pager ? m_pager->KnownPages() : 1;
}

bool Printout::IsLaidOut() const
{
    return !m_pager || m_pager->IsComplete();
}

double Printout::GetLayoutProgress() const
{
    return m_pager ? m_pager->Progress() : 1.0;
}

bool Printout::LayOutMore(long milliseconds)
{
    if (!m_pager)
        return true;
    // The time is looked at after each line, so even a limit of 0 moves the layout forward by one
    // line.
    const wxStopWatch watch;
    // A line at a time, so that a slice ends close to its time.
    while (!m_pager->LayOutMore(1))
        if (watch.Time() >= milliseconds)
            return false;
    return true;
}

bool Printout::HasPage(int page)
{
    return m_pager ? m_pager->HasPage(page) : page == 1;
}

bool Printout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    dc->SetFont(m_font);
    m_currentPage = page;
    // May lay out more of the file to find out whether the page exists.
    if (!HasPage(page))
        return false;
    SetScaleAndMargins(*dc);
    const wxArrayString lines = GetPageLines(page);
    wxArrayInt widths;
    wxArrayShort shown;
    for (size_t column = 0; column < m_widths.size() && column < m_shown.size(); ++column) {
        widths.push_back(m_widths[column]);
        shown.push_back(m_shown[column]);
    }
    const bool duplicates = IsDuplicatesMode();
    int y = static_cast<int>(m_top);
    for (const wxString& line : lines) {
        const int x = static_cast<int>(m_left);
        if (duplicates)
            DrawColumnTexts(*dc, line, x, y, widths, shown);
        else
            DrawTextWithTabs(*dc, line, x, y);
        // An empty line is measured as a blank, so that it still takes up a line's height.
        y += dc->GetTextExtent(line.empty() ? wxString(" ") : line).y;
    }
    // Replaces the scale the lines were drawn with, so it has to follow them; the header and
    // footer are drawn under the new mapping.
    MapScreenSizeToPage();
    DrawHeader(*dc);
    DrawFooter(*dc, page);
    return true;
}

void Printout::DrawHeader(wxDC& dc)
{
    const wxDateTime now = wxDateTime::Now();
    const wxString text = _("Results: ") + " " + now.Format("%x") + " " + now.Format("%X");
    const int charHeight = dc.GetCharHeight();
    const int charWidth = dc.GetCharWidth();
    const int left = static_cast<int>(m_left);
    const int right = static_cast<int>(m_right);
    const int top = static_cast<int>(m_top);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(left, top, right, top);
    int x = left;
    int y = top - charHeight;
    // Draws one character at a time at a fixed step, but tests the rest of the word first, so a
    // word moves down whole. The text starts one line above the top edge and may wrap once; a
    // second wrap ends it.
    for (size_t i = 0; i < text.length(); ++i) {
        const size_t end = text.find_first_of(" -,.:;\r\n\t", i);
        const wxString word = text.Mid(i, end == wxString::npos ? wxString::npos : end - i);
        if (x > right || dc.GetTextExtent(word).x > right - x) {
            y += charHeight;
            x = left;
            if (y > top)
                break;
        }
        dc.DrawText(wxString(text[i]), x, y);
        x += charWidth;
    }
    // Lies under the last header line, and falls on the first rule when the text did not wrap.
    dc.DrawLine(left, y + charHeight, right, y + charHeight);
}

void Printout::DrawFooter(wxDC& dc, int page)
{
    const int left = static_cast<int>(m_left);
    const int right = static_cast<int>(m_right);
    const int bottom = static_cast<int>(m_bottom);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(left, bottom, right, bottom);
    // Eleven character widths leave room for "Page: " and about five digits before the right edge.
    dc.DrawText(wxString::Format("Page: %d", page), right - 11 * dc.GetCharWidth(), bottom);
}

wxArrayString Printout::GetPageLines(int page)
{
    return m_pager ? m_pager->PageLines(page) : wxArrayString();
}
