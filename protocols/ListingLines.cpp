#include "protocols/ListingLines.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace qor {

namespace {

constexpr std::string_view kEndTexts[] = {"\r\n", "\n", "\r\r\n", "\r"};

}  // namespace

ListingLines::ListingLines(TakeLine takeLine) : m_takeLine(std::move(takeLine)) {}

void ListingLines::Start(size_t mostBytes)
{
    Clear();
    m_mostBytes = mostBytes;
}

void ListingLines::Add(std::string_view bytes)
{
    Append(bytes);
    if (!m_end) {
        CountEnds(false);
        if (std::accumulate(m_counts.begin(), m_counts.end(), size_t{0}) < kDecidingEnds)
            return;
        Decide(false);
    }
    TakeLines();
}

void ListingLines::Finish()
{
    if (!m_end) {
        CountEnds(true);
        Decide(true);
    }
    TakeLines();
    // The last line may lack its line end.
    if (!m_text.empty())
        m_takeLine(std::exchange(m_text, std::string()));
    m_looked = 0;
}

void ListingLines::Clear()
{
    m_text = std::string();
    m_looked = 0;
    m_counts = {};
    m_lastEnd = End::CrLf;
    m_lastEndClose = 0;
    m_end.reset();
}

void ListingLines::Append(std::string_view bytes)
{
    // Grown by no more than the listing may hold: doubling would hold twice
    // its bound for one endless line.
    const size_t wanted = m_text.size() + bytes.size();
    if (wanted > m_text.capacity())
        m_text.reserve(std::min(std::max(wanted, 2 * m_text.capacity()), std::max(wanted, m_mostBytes)));
    m_text.append(bytes);
}

void ListingLines::CountEnds(bool all)
{
    const std::string_view text = m_text;
    for (size_t at = text.find_first_of("\r\n", m_looked); at != std::string_view::npos;
         at = text.find_first_of("\r\n", m_looked)) {
        // A CR at the end of what came may be the start of CR LF or CR CR LF.
        if (!all && (text.substr(at) == "\r" || text.substr(at) == "\r\r")) {
            m_looked = at;
            return;
        }
        End end = End::Cr;
        if (text[at] == '\n')
            end = End::Lf;
        else if (text.substr(at, 2) == "\r\n")
            end = End::CrLf;
        else if (text.substr(at, 3) == "\r\r\n")
            end = End::CrCrLf;
        ++m_counts[static_cast<size_t>(end)];
        m_lastEnd = end;
        m_looked = m_lastEndClose = at + kEndTexts[static_cast<size_t>(end)].size();
    }
    m_looked = text.size();
}

void ListingLines::Decide(bool finished)
{
    const size_t most = *std::max_element(m_counts.begin(), m_counts.end());
    // The end that closes the listing is the server's own: a name can put
    // an end anywhere but after the last line.
    if (finished && m_lastEndClose == m_text.size() && m_counts[static_cast<size_t>(m_lastEnd)] == most) {
        m_end = m_lastEnd;
    } else {
        const auto first = std::find(m_counts.begin(), m_counts.end(), most);
        m_end = static_cast<End>(first - m_counts.begin());
    }
    m_looked = 0;
}

void ListingLines::TakeLines()
{
    const std::string_view end = kEndTexts[static_cast<size_t>(*m_end)];
    const std::string_view text = m_text;
    // Only what came since the last look is searched, and the end of a line
    // end that began before it: a long line costs time in its length only.
    size_t start = 0;
    size_t found = text.find(end, m_looked >= end.size() ? m_looked - (end.size() - 1) : 0);
    for (; found != std::string_view::npos; found = text.find(end, start)) {
        m_takeLine(std::string(text.substr(start, found - start)));
        start = found + end.size();
    }
    m_text.erase(0, start);
    m_looked = m_text.size();
}

}  // namespace qor
