/*
 * Splits a text file into pages through two handles on the same file. After Open, the scanning
 * handle only moves forward: each file line goes to the layout callback, and the place where a
 * page begins is noted. The second handle seeks to a noted place and lays the lines out again to
 * collect one page. The callback must therefore give the same pieces for the same line each time,
 * or pages would overlap or lose lines.
 */
#include "views/PrintPager.h"

#include <algorithm>

#include "views/PrintLayout.h"
#include "platform/FileNameConversion.h"

namespace {

// Reads the next line ended by CR LF (a lone LF belongs to the line); false
// at the end of the file.
bool ReadCrLfLine(std::FILE* file, std::string& line)
{
    line.clear();
    char* chunk = nullptr;
    std::size_t capacity = 0;
    bool any = false;
    ssize_t got = 0;
    // getdelim stops at any LF, so chunks are joined until the line ends in CR LF: "a\nb\r\n" is
    // read as one line, "a\nb".
    while ((got = getdelim(&chunk, &capacity, '\n', file)) > 0) {
        any = true;
        line.append(chunk, static_cast<std::size_t>(got));
        if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') {
            line.resize(line.size() - 2);
            break;
        }
    }
    std::free(chunk);
    // Tells an empty line, which is true with no text, from the end of the file.
    return any;
}

std::FILE* OpenForReading(const wxString& path)
{
    return std::fopen(platform::NativeName(path), "rb");
}

}  // namespace

PrintPager::PrintPager(LayoutLine layout, int linesPerPage)
    : m_layout(std::move(layout)), m_linesPerPage(std::max(1, linesPerPage))
{
}

PrintPager::~PrintPager()
{
    // Either handle may be null, as Open can fail on one of them.
    for (std::FILE* file : {m_scan, m_pages})
        if (file != nullptr)
            std::fclose(file);
}

bool PrintPager::Open(const wxString& path)
{
    m_scan = OpenForReading(path);
    m_pages = OpenForReading(path);
    if (m_scan == nullptr || m_pages == nullptr)
        return false;
    std::fseek(m_scan, 0, SEEK_END);
    // ftello gives -1 on failure, which counts as size 0.
    m_size = static_cast<std::uint64_t>(std::max<off_t>(0, ftello(m_scan)));
    std::rewind(m_scan);
    m_complete = m_size == 0;
    return true;
}

void PrintPager::LayOutLine(std::uint64_t offset, const std::string& bytes)
{
    wxArrayString printed;
    m_layout(DecodePrintLine(bytes), printed);
    for (std::size_t piece = 0; piece < printed.size(); ++piece) {
        // A page is noted only when a line needs it, so a page that is exactly full adds no empty
        // one after it. At 3 lines a page, a first file line of 5 pieces starts pages at pieces 0
        // and 3.
        if (m_starts.empty() || m_linesOnLastPage == m_linesPerPage) {
            m_starts.push_back({offset, static_cast<std::uint32_t>(piece)});
            m_linesOnLastPage = 0;
        }
        ++m_linesOnLastPage;
    }
}

bool PrintPager::LayOutMore(std::size_t lines)
{
    std::string bytes;
    for (std::size_t done = 0; done < lines && !m_complete; ++done) {
        // Taken before reading, since pages store where their file line begins.
        const std::uint64_t offset = m_next;
        if (!ReadCrLfLine(m_scan, bytes)) {
            m_complete = true;
            break;
        }
        m_next = static_cast<std::uint64_t>(ftello(m_scan));
        LayOutLine(offset, bytes);
    }
    return m_complete;
}

bool PrintPager::HasPage(int page)
{
    if (page < 1)
        return false;
    while (!m_complete && m_starts.size() < static_cast<std::size_t>(page))
        LayOutMore(1);
    return page == 1 || m_starts.size() >= static_cast<std::size_t>(page);
}

int PrintPager::KnownPages() const
{
    return std::max<int>(1, static_cast<int>(m_starts.size()));
}

double PrintPager::Progress() const
{
    return m_complete || m_size == 0 ? 1.0 : static_cast<double>(m_next) / static_cast<double>(m_size);
}

wxArrayString PrintPager::PageLines(int page)
{
    wxArrayString lines;
    // Page 1 of an empty file exists but has no noted start.
    if (!HasPage(page) || m_starts.size() < static_cast<std::size_t>(page))
        return lines;
    const PageStart start = m_starts[static_cast<std::size_t>(page) - 1];
    if (fseeko(m_pages, static_cast<off_t>(start.offset), SEEK_SET) != 0)
        return lines;
    std::string bytes;
    std::size_t skip = start.piece;
    while (lines.size() < static_cast<std::size_t>(m_linesPerPage) && ReadCrLfLine(m_pages, bytes)) {
        wxArrayString printed;
        m_layout(DecodePrintLine(bytes), printed);
        for (std::size_t piece = skip; piece < printed.size() && lines.size() < static_cast<std::size_t>(m_linesPerPage);
             ++piece)
            lines.push_back(printed[piece]);
        // Only the first file line can begin in the middle of its pieces.
        skip = 0;
    }
    return lines;
}
