#pragma once

// Prints the output written to "PrintPreview.txt", page by page, for the
// toolkit's printer and print preview: a header with the date, the lines, and
// a footer with the page number.

#include <vector>

#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/print.h>

class Printout : public wxPrintout {
public:
    explicit Printout(const wxString& title);

    // Copies `data` into the page setup; null takes the printout's own print
    // data again.
    void SetPrintData(const wxPageSetupDialogData* data);
    // The shown flags of the duplicates list's columns, in column order.
    void SetColumnsShown(const std::vector<short>& shown) { m_shown = shown; }
    wxPrintData& GetPrintData() { return m_printData; }

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    int GetLinesPerPage() const { return m_linesPerPage; }
    int GetPageCount() const { return m_pageCount; }
    const wxArrayString& GetLines() const { return m_lines; }

    // The file to print; set by the caller before printing.
    wxString fileToPrint;

private:
    // Font, scale to screen pixels and the page edges in logical units.
    void SetScaleAndMargins(wxDC& dc);
    bool IsDuplicatesMode() const;
    void DrawHeader(wxDC& dc);
    void DrawFooter(wxDC& dc, int page);

    wxPrintData m_printData;
    wxPageSetupDialogData m_pageSetup;
    wxFont m_font;
    double m_mmFactor = 1.0;
    double m_left = 0;
    double m_top = 0;
    double m_right = 0;
    double m_bottom = 0;
    int m_pageWidthMM = 0;
    int m_pageHeightMM = 0;
    int m_pageCount = 0;
    int m_linesPerPage = 76;
    int m_currentPage = 0;
    wxArrayString m_lines;
    std::vector<short> m_shown = std::vector<short>(8, 1);  // every column until told
    std::vector<int> m_widths;
};
