#include "protocols/ListingLines.h"

#include <algorithm>
#include <utility>

namespace qor {

namespace {

// The pieces on each side of a piece whose ends decide what ends it.
constexpr size_t kAround = 2;

}  // namespace

ListingLines::ListingLines(ReadsAsLine readsAsLine, TakeLine takeLine)
    : m_readsAsLine(std::move(readsAsLine)), m_takeLine(std::move(takeLine))
{
}

void ListingLines::Start(size_t mostBytes)
{
    Clear();
    m_mostBytes = mostBytes;
}

void ListingLines::Add(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (m_crLast) {
        m_crLast = false;
        if (CompleteAtCr(bytes.front() == '\n'))
            bytes.remove_prefix(1);
    }
    // Only the new bytes are searched for a line end: an unfinished line
    // grows by appending, so a long line costs time in its length only.
    while (!bytes.empty()) {
        const size_t found = bytes.find_first_of("\r\n");
        if (found == std::string_view::npos) {
            Append(bytes);
            return;
        }
        Append(bytes.substr(0, found));
        if (bytes[found] == '\n') {
            Complete(End::Lf);
            bytes.remove_prefix(found + 1);
        } else if (found + 1 == bytes.size()) {
            // Whether an LF follows, the next bytes tell.
            m_crLast = true;
            return;
        } else {
            bytes.remove_prefix(found + (CompleteAtCr(bytes[found + 1] == '\n') ? 2 : 1));
        }
    }
}

void ListingLines::Append(std::string_view bytes)
{
    // Grown by no more than the listing may hold: doubling would hold twice
    // its bound for one endless line.
    const size_t wanted = m_partial.size() + bytes.size();
    if (wanted > m_partial.capacity())
        m_partial.reserve(std::min(std::max(wanted, 2 * m_partial.capacity()), std::max(wanted, m_mostBytes)));
    m_partial.append(bytes);
}

void ListingLines::Complete(End end)
{
    m_pieces.push_back({std::exchange(m_partial, std::string()), end});
    DecideReady();
}

bool ListingLines::CompleteAtCr(bool feed)
{
    Complete(feed ? End::CrLf : End::Cr);
    return feed;
}

void ListingLines::DecideReady()
{
    while (m_pieces.size() > kAround)
        Decide();
}

void ListingLines::Finish()
{
    if (m_crLast) {
        m_crLast = false;
        Complete(End::Cr);
    }
    if (!m_partial.empty())
        m_pieces.push_back({std::exchange(m_partial, std::string()), End::None});
    // The last piece ends its line, whatever its end.
    while (!m_pieces.empty())
        Decide();
}

void ListingLines::Clear()
{
    m_partial = std::string();
    m_line = std::string();
    m_pieces.clear();
    m_before = {End::None, End::None};
    m_crLast = false;
}

void ListingLines::Decide()
{
    Piece piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    // How many of the pieces around (this one among them) end each way.
    std::array<int, 3> counts{};
    const auto count = [&](End end) {
        if (end != End::None)
            ++counts[static_cast<size_t>(end)];
    };
    for (const End end : m_before)
        count(end);
    count(piece.end);
    for (size_t next = 0; next < std::min(kAround, m_pieces.size()); ++next)
        count(m_pieces[next].end);
    const int most = *std::max_element(counts.begin(), counts.end());
    const int own = piece.end == End::None ? 0 : counts[static_cast<size_t>(piece.end)];
    const bool shared = std::count(counts.begin(), counts.end(), most) > 1;
    // Among ends as many as the most, CR LF (the protocol's), then LF.
    const End around = counts[0] == most ? End::CrLf : counts[1] == most ? End::Lf : End::Cr;

    if (m_line.empty())
        m_line = std::move(piece.text);
    else
        m_line += piece.text;
    bool ends = true;
    switch (piece.end) {
    case End::None:
        break;
    case End::CrLf:
        // A name that ends in CR, among lines ended by LF alone.
        if (own < most && around == End::Lf)
            m_line += '\r';
        break;
    case End::Lf:
    case End::Cr:
        if (m_pieces.empty() || (own == most && !shared))
            break;
        ends = own == most && m_readsAsLine(m_pieces.front().text);
        if (!ends)
            m_line += piece.end == End::Lf ? '\n' : '\r';
        break;
    }
    m_before = {m_before[1], piece.end};
    if (ends)
        m_takeLine(std::exchange(m_line, std::string()));
}

}  // namespace qor
