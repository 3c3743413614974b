#include "search/MatchSetFile.h"

#include <algorithm>

#include "search/RecordFields.h"

namespace qor {

bool MatchSetFile::Create(const wxString& folder)
{
    return CreateIn(folder, "_FC_MSI");
}

namespace {

// The record's text, all digits, commas and a sign: the same units in a
// UTF-16 text as bytes in its stored form. Its text rows come first, then
// the position count and the positions.
template <class Text>
void FormatRows(Text& text, std::uint64_t textRow, std::uint64_t textRowAgain)
{
    using Unit = typename Text::value_type;
    record::AppendNumber(text, textRow);
    text += Unit(',');
    record::AppendNumber(text, textRowAgain);
    text += Unit(',');
}

template <class Text, class Position>
void FormatPositions(Text& text, std::int32_t count, const Position* positions)
{
    using Unit = typename Text::value_type;
    if (count < 0)
        text += Unit('-');
    record::AppendNumber(text, static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(count))));
    text += Unit(',');
    const int used = std::clamp(count, 0, MatchSetRecord::kMaxPositions);
    for (int i = 0; i < used; ++i) {
        record::AppendNumber(text, static_cast<std::uint64_t>(static_cast<std::int64_t>(positions[i])));
        text += Unit(',');
    }
}

template <class Text>
void Format(Text& text, const MatchSetRecord& record)
{
    FormatRows(text, record.TextRow, record.TextRowAgain);
    FormatPositions(text, record.PositionCount, record.Positions.data());
}

}  // namespace

void MatchSetFile::Store(std::string& out, const MatchSetRecord& record)
{
    Format(out, record);
}

void MatchSetFile::StoreRows(std::string& out, std::uint64_t textRow)
{
    // The number is formatted once and its field copied: this runs for
    // every matching line on the find thread.
    const std::size_t at = out.size();
    record::AppendNumber(out, textRow);
    out += ',';
    out.append(out, at, out.size() - at);
}

void MatchSetFile::StorePositions(std::string& out, std::span<const int> positions)
{
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(positions.size(), MatchSetRecord::kMaxPositions));
    FormatPositions(out, count, positions.data());
}

bool MatchSetFile::AppendMatchSet(const MatchSetRecord& record)
{
    std::u16string text;
    Format(text, record);
    return AppendRecord(text, false);
}

bool MatchSetFile::ReadMatchSet(std::uint64_t row, MatchSetRecord& record) const
{
    record.PositionCount = 0;
    int positions = 0;
    std::u16string text;
    if (!ReadRecord(row, text))
        return false;
    record::ForEachField(text, u',', [&](std::size_t index, std::u16string_view field) {
        switch (index) {
        case 0: record.TextRow = record::ReadUnsigned(field); return true;
        case 1: record.TextRowAgain = record::ReadUnsigned(field); return true;
        case 2: {
            const record::Number count = record::ReadNumber(field);
            if (count.valid && !count.negative)
                record.PositionCount = static_cast<std::int32_t>(
                    std::min<std::uint64_t>(count.value, MatchSetRecord::kMaxPositions));
            return true;
        }
        default:
            record.Positions[positions++] = record::ReadUnsigned(field);
            return positions < MatchSetRecord::kMaxPositions;
        }
    });
    // Never more positions than the record holds.
    record.PositionCount = std::min(record.PositionCount, positions);
    return true;
}

}  // namespace qor
