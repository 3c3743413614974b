#include "views/Printout.h"

#include <algorithm>

#include <wx/datetime.h>
#include <wx/dc.h>

#include "config/ovConfig.h"
#include "util/DCTextPainter.h"
#include "views/PrintLayout.h"

Printout::Printout(const wxString& title)
    : wxPrintout(title),
      m_pageSetup(m_printData),
      m_font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxString())
{
    m_pageSetup.SetMarginTopLeft(wxPoint(0, 0));
    m_pageSetup.SetMarginBottomRight(wxPoint(0, 0));
}

void Printout::SetPrintData(const wxPageSetupDialogData* data)
{
    if (data != nullptr)
        m_pageSetup = *data;
    else
        m_pageSetup.SetPrintData(m_printData);
}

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
    const double overall = pageWidth > 0 ? scale * dcWidth / pageWidth : scale;
    if (overall > 0)
        dc.SetUserScale(overall, overall);
    m_mmFactor = printerX / (scale * 25.4);
    GetPageSizeMM(&m_pageWidthMM, &m_pageHeightMM);
    const wxPoint topLeft = m_pageSetup.GetMarginTopLeft();
    const wxPoint bottomRight = m_pageSetup.GetMarginBottomRight();
    m_left = std::max(topLeft.x, 5) * m_mmFactor;
    m_top = std::max(topLeft.y, 15) * m_mmFactor;
    m_right = std::min(m_pageWidthMM - bottomRight.x, m_pageWidthMM - 5) * m_mmFactor;
    m_bottom = std::min(m_pageHeightMM - bottomRight.y, m_pageHeightMM - 10) * m_mmFactor;
}

bool Printout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void Printout::OnPreparePrinting()
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return;
    SetScaleAndMargins(*dc);
    const int charHeight = dc->GetCharHeight();
    m_linesPerPage = LinesPerPage(m_top, m_bottom, charHeight);
    const int width = static_cast<int>(GetLogicalPageRect().width - m_left - (m_pageWidthMM * m_mmFactor - m_right));
    m_lines.clear();
    wxArrayString raw;
    if (!ReadPrintLines(fileToPrint, raw))
        return;
    const MeasureText measure = [dc](const wxString& text) {
        int measured = 0;
        GetTextWidthWithTabs(*dc, text, &measured);
        return measured;
    };
    if (IsDuplicatesMode()) {
        m_widths = DuplicateColumnWidths(m_shown, width);
        m_lines = FitDuplicateLines(raw, m_shown, width, dc->GetTextExtent("\t").x, measure);
    } else {
        m_lines = WrapFindFilesLines(raw, width, measure);
    }
}

void Printout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    m_pageCount = PageCount(GetLineCount(), m_linesPerPage);
    *minPage = 1;
    *pageFrom = 1;
    *maxPage = m_pageCount;
    *pageTo = m_pageCount;
}

bool Printout::HasPage(int page)
{
    return page >= 1 && page <= m_pageCount;
}

bool Printout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    dc->SetFont(m_font);
    m_currentPage = page;
    if (page > m_pageCount)
        return false;
    SetScaleAndMargins(*dc);
    const size_t first = static_cast<size_t>(page - 1) * m_linesPerPage;
    const size_t last = std::min(m_lines.size(), static_cast<size_t>(page) * m_linesPerPage);
    wxArrayInt widths;
    wxArrayShort shown;
    for (size_t column = 0; column < m_widths.size() && column < m_shown.size(); ++column) {
        widths.push_back(m_widths[column]);
        shown.push_back(m_shown[column]);
    }
    const bool duplicates = IsDuplicatesMode();
    int y = static_cast<int>(m_top);
    for (size_t line = first; line < last; ++line) {
        const int x = static_cast<int>(m_left);
        if (duplicates)
            DrawColumnTexts(*dc, m_lines[line], x, y, widths, shown);
        else
            DrawTextWithTabs(*dc, m_lines[line], x, y);
        y += dc->GetTextExtent(m_lines[line].empty() ? wxString(" ") : m_lines[line]).y;
    }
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
    dc.DrawLine(left, y + charHeight, right, y + charHeight);
}

void Printout::DrawFooter(wxDC& dc, int page)
{
    const int left = static_cast<int>(m_left);
    const int right = static_cast<int>(m_right);
    const int bottom = static_cast<int>(m_bottom);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(left, bottom, right, bottom);
    dc.DrawText(wxString::Format("Page: %d", page), right - 11 * dc.GetCharWidth(), bottom);
}
