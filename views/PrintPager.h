#pragma once

// The pages of a printed output file, laid out as they are asked for. The
// file is read line by line and never held: a page is known by where its
// first printed line starts (the offset of its file line and which printed
// line of it), so memory grows with the number of pages only, and page 1
// needs no more than its own lines. Pure: the layout of a line comes from a
// callback, so it runs without a device.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class PrintPager {
public:
    // The printed lines of one line of the file.
    using LayoutLine = std::function<void(const wxString& line, wxArrayString& out)>;

    PrintPager(LayoutLine layout, int linesPerPage);
    ~PrintPager();
    PrintPager(const PrintPager&) = delete;
    PrintPager& operator=(const PrintPager&) = delete;

    // Starts on `path` (UTF-8 text, lines ended by CR LF, a last line without
    // one counts too). False when it cannot be read: one empty page then.
    bool Open(const wxString& path);

    // Whether `page` (from 1) exists; lays out as far as needed to know.
    // Page 1 always exists.
    bool HasPage(int page);
    // Lays out up to `lines` further lines of the file; true once the whole
    // file is laid out.
    bool LayOutMore(std::size_t lines);
    bool IsComplete() const { return m_complete; }
    // The pages known so far: the page count once complete, at least 1.
    int KnownPages() const;
    // The share of the file laid out so far, from 0 to 1.
    double Progress() const;
    // The printed lines of `page`; none for a page that does not exist.
    wxArrayString PageLines(int page);

private:
    struct PageStart {
        std::uint64_t offset;  // of the file line the page starts in
        std::uint32_t piece;   // the printed line of that file line
    };

    void LayOutLine(std::uint64_t offset, const std::string& bytes);

    LayoutLine m_layout;
    int m_linesPerPage;
    std::FILE* m_scan = nullptr;   // the layout's reading position
    std::FILE* m_pages = nullptr;  // for reading a page's lines
    std::uint64_t m_size = 0;
    std::uint64_t m_next = 0;  // offset of the next line to lay out
    int m_linesOnLastPage = 0;
    bool m_complete = true;
    std::vector<PageStart> m_starts;
};
