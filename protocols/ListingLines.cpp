#include "protocols/ListingLines.h"

#include <algorithm>
#include <utility>

namespace qor {

ListingLines::ListingLines(TakeLine takeLine) : m_takeLine(std::move(takeLine)) {}

void ListingLines::Start()
{
    Clear();
}

void ListingLines::Add(std::string_view bytes)
{
    LookAt(bytes);
    Append(bytes);
}

void ListingLines::Look(const LookAtLine& look)
{
    Cut(look, false);
}

void ListingLines::Finish()
{
    Cut(
        [this](std::string_view line, bool lostNameCr) {
            m_takeLine(line, lostNameCr);
            return true;
        },
        true);
    Clear();
}

void ListingLines::Cut(const LookAtLine& take, bool release)
{
    const std::string_view end = LineEnd();
    bool goOn = true;
    // A line cut at CR LF that ends in CR besides lost a CR CR LF server's
    // end, or a name's CR.
    const bool crCrLf = 2 * m_crLfsAfterCr > m_crLfs;
    const auto hand = [&](std::string_view line) {
        const bool lostCr = end == "\r\n" && line.ends_with('\r');
        if (lostCr)
            line.remove_suffix(1);
        goOn = goOn && take(line, lostCr && !crCrLf);
    };
    std::string line;  // the start of a line that runs on into the next block
    for (std::string& block : m_blocks) {
        if (!goOn)
            return;
        std::string_view text = block;
        if (end == "\r\n" && line.ends_with('\r') && text.starts_with('\n')) {
            line.pop_back();
            hand(line);
            line.clear();
            text.remove_prefix(1);
        }
        size_t start = 0;
        for (size_t found = text.find(end); found != std::string_view::npos; found = text.find(end, start)) {
            if (line.empty()) {
                hand(text.substr(start, found - start));
            } else {
                hand(line.append(text.substr(start, found - start)));
                line.clear();
            }
            start = found + end.size();
        }
        line.append(text.substr(start));
        if (release)
            block = std::string();
    }
    // The last line may lack its line end.
    if (goOn && !line.empty())
        take(line, false);
}

void ListingLines::Clear()
{
    m_blocks = {};
    m_tail = {};
    m_lfs = m_crs = m_crLfs = m_crLfsAfterCr = 0;
}

void ListingLines::Append(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (m_blocks.empty() || m_blocks.back().size() == kBlockBytes)
            m_blocks.emplace_back();
        std::string& block = m_blocks.back();
        const size_t taken = std::min(bytes.size(), kBlockBytes - block.size());
        if (block.size() + taken > block.capacity())
            block.reserve(std::min(std::max(block.size() + taken, 2 * block.capacity()), kBlockBytes));
        block.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
    }
}

void ListingLines::LookAt(std::string_view bytes)
{
    // The byte `back` places before `at` in the text, which may have come
    // with the bytes before these.
    const auto before = [&](size_t at, size_t back) {
        return at >= back ? bytes[at - back] : m_tail[2 - (back - at)];
    };
    for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
        ++m_lfs;
        if (before(at, 1) != '\r')
            continue;
        ++m_crLfs;
        // The byte before a line's CR LF is the line's own, or the LF that
        // ended the line before it.
        if (before(at, 2) == '\r')
            ++m_crLfsAfterCr;
    }
    m_crs += static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    if (bytes.size() >= 2)
        m_tail = {bytes[bytes.size() - 2], bytes.back()};
    else if (bytes.size() == 1)
        m_tail = {m_tail[1], bytes.back()};
}

std::string_view ListingLines::LineEnd() const
{
    if (m_tail[1] == '\n')
        return m_tail[0] == '\r' ? "\r\n" : "\n";
    if (m_tail[1] == '\r')
        return "\r";
    if (m_crLfs > 0)
        return "\r\n";
    return m_lfs > 0 ? "\n" : "\r";
}

size_t ListingLines::MostLines() const
{
    const std::string_view end = LineEnd();
    return 1 + (end == "\r\n" ? m_crLfs : end == "\n" ? m_lfs : m_crs);
}

}  // namespace qor
