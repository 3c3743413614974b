/*
 * Keeps texts as escaped records, one to a row, and gives them back unescaped. AppendText writes a
 * record at once, while Store only adds its bytes to a buffer that the caller writes later.
 */
#include "search/MatchTextFile.h"

#include "search/RecordTextEscape.h"
#include "util/ovConverter/Utf16Text.h"

namespace qor {

bool MatchTextFile::Create(const wxString& folder)
{
    return CreateIn(folder, "_PDV");
}

namespace {

std::u16string Stored(const wxString& text)
{
    std::u16string stored;
    AppendEscaped(stored, ToUtf16(text));
    return stored;
}

}  // namespace

bool MatchTextFile::AppendText(const wxString& text)
{
    return AppendRecord(Stored(text), false);
}

void MatchTextFile::Store(std::string& out, const wxString& text)
{
    StoreEscaped(out, ToUtf16(text));
}

bool MatchTextFile::ReadText(std::uint64_t row, wxString& text) const
{
    std::u16string stored;
    // On failure the caller's text is left as it was.
    if (!ReadRecord(row, stored))
        return false;
    const std::u16string units = Unescape(stored);
    text = FromUtf16(units.data(), units.size());
    return true;
}

bool MatchTextFile::ReadTexts(std::uint64_t first, std::uint64_t count,
                              const std::function<void(std::string_view utf8, const wxString& text)>& take) const
{
    // Subtracting avoids the overflow that first + count could have: with 10 rows, first 8 and
    // count 3, 3 > 2 is refused. An empty range at the very end passes.
    if (!m_file || first > m_count || count > m_count - first)
        return false;
    const wxString none;
    std::u16string units;
    return m_file->ReadStoredRange(first, count, [&](std::uint64_t, std::string_view stored) {
        if (IsStoredAsUtf8(stored)) {
            take(stored, none);
            return;
        }
        RecordFile::ReadUnits(stored, units);
        const std::u16string text = Unescape(units);
        take({}, FromUtf16(text.data(), text.size()));
    });
}

}  // namespace qor
