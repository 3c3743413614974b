#pragma once

// Prints the output written to "PrintPreview.txt", page by page, for the
// toolkit's printer and print preview: a header with the date, the lines, and
// a footer with the page number. The pages are laid out as they are asked
// for, so a preview shows page 1 of any output at once; the rest are counted
// by LayOutMore while the preview waits for the user.

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/print.h>

class PrintPager;

class Printout : public wxPrintout {
public:
    explicit Printout(const wxString& title);
    ~Printout() override;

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

    int GetLinesPerPage() const { return m_linesPerPage; }
    // Whether OnPreparePrinting has run.
    bool IsPrepared() const { return m_pager != nullptr; }
    // The pages known so far: all of them once IsLaidOut.
    int GetPageCount() const;
    bool IsLaidOut() const;
    // The share of the output laid out so far, from 0 to 1.
    double GetLayoutProgress() const;
    // Lays out further pages for about `milliseconds`; true once all are.
    bool LayOutMore(long milliseconds);
    // The printed lines of `page` (from 1), as they are laid out; none before
    // OnPreparePrinting.
    wxArrayString GetPageLines(int page);

    // The file to print; set by the caller before printing.
    wxString fileToPrint;

private:
    // Font, scale to screen pixels and the page edges in logical units.
    void SetScaleAndMargins(wxDC& dc);
    bool IsDuplicatesMode() const;
    // The device that measures text for the layout: the printer's own while
    // printing; in a preview, whose pages are drawn on passing devices, one
    // kept with the same font and scale, so that every page is laid out alike.
    wxDC& MeasuringDC();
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
    int m_linesPerPage = 76;
    int m_currentPage = 0;
    std::unique_ptr<PrintPager> m_pager;
    wxBitmap m_measureBitmap;
    wxMemoryDC m_measureDC;
    std::vector<short> m_shown = std::vector<short>(8, 1);  // every column until told
    std::vector<int> m_widths;
};
