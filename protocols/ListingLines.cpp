#include "protocols/ListingLines.h"

#include <algorithm>
#include <utility>

namespace qor {

ListingLines::ListingLines(TakeLine takeLine) : m_takeLine(std::move(takeLine)) {}

void ListingLines::Start(size_t mostBytes)
{
    Clear();
    m_mostBytes = mostBytes;
}

void ListingLines::Add(std::string_view bytes)
{
    Append(bytes);
    LookAtCrLfs();
}

void ListingLines::Finish()
{
    const std::string_view text = m_text;
    const std::string_view end = LineEnd();
    const bool crCrLf = end == "\r\n" && m_holdsCrLf && m_crBeforeEveryCrLf;
    size_t start = 0;
    for (size_t found = text.find(end); found != std::string_view::npos; found = text.find(end, start)) {
        m_takeLine(text.substr(start, found - start - (crCrLf ? 1 : 0)));
        start = found + end.size();
    }
    // The last line may lack its line end.
    if (start < text.size())
        m_takeLine(text.substr(start));
    Clear();
}

void ListingLines::Clear()
{
    m_text = std::string();
    m_looked = 0;
    m_holdsCrLf = false;
    m_crBeforeEveryCrLf = true;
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

void ListingLines::LookAtCrLfs()
{
    const std::string_view text = m_text;
    // Only what came since the last look is searched, and a CR just before
    // it: text that comes in small pieces costs time in its length only.
    for (size_t at = text.find("\r\n", m_looked > 0 ? m_looked - 1 : 0); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        m_holdsCrLf = true;
        // The byte before a line's CR LF is the line's own, or the LF that
        // ended the line before it.
        m_crBeforeEveryCrLf = m_crBeforeEveryCrLf && at > 0 && text[at - 1] == '\r';
    }
    m_looked = text.size();
}

std::string_view ListingLines::LineEnd() const
{
    const std::string_view text = m_text;
    if (text.ends_with("\r\n"))
        return "\r\n";
    if (text.ends_with('\n'))
        return "\n";
    if (text.ends_with('\r'))
        return "\r";
    if (m_holdsCrLf)
        return "\r\n";
    return text.find('\n') != std::string_view::npos ? "\n" : "\r";
}

}  // namespace qor
