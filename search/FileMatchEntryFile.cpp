/*
 * Keeps two numbers per row as text of one fixed length, so that a row can be replaced where it
 * stands. Appending and rewriting share one formatter, which keeps their lengths equal, and
 * reading splits the record at the comma.
 */
#include "search/FileMatchEntryFile.h"

#include <optional>

#include "search/RecordFields.h"

namespace qor {

namespace {

// The limit below is the largest number of ten digits, so the two must change together.
constexpr std::size_t kNumberWidth = 10;
constexpr std::uint64_t kLargestNumber = 9999999999ull;

// Both numbers in fixed-width fields; nothing when one does not fit.
std::optional<std::u16string> FormatEntry(const FileMatchEntry& entry)
{
    if (entry.MatchCount > kLargestNumber || entry.FirstMatchSet > kLargestNumber)
        return std::nullopt;
    std::u16string text;
    record::AppendNumber(text, entry.MatchCount);
    record::PadRight(text, kNumberWidth);
    text += u',';
    record::AppendNumber(text, entry.FirstMatchSet);
    // The width counts from the start of the text: 10 + 1 + 10 = 21.
    record::PadRight(text, 2 * kNumberWidth + 1);
    return text;
}

}  // namespace

bool FileMatchEntryFile::Create(const wxString& folder)
{
    return CreateIn(folder, "_FC_FNMI");
}

bool FileMatchEntryFile::AppendEntry(const FileMatchEntry& entry)
{
    const std::optional<std::u16string> text = FormatEntry(entry);
    return text && AppendRecord(*text, false);
}

FileMatchEntry FileMatchEntryFile::ReadEntry(std::uint64_t row) const
{
    // Starts zeroed, so a field that is not visited stays 0.
    FileMatchEntry entry;
    record::ForEachField(ReadRecord(row), u',', [&entry](std::size_t index, std::u16string_view field) {
        (index == 0 ? entry.MatchCount : entry.FirstMatchSet) = record::ReadUnsigned(field);
        return index == 0;
    });
    return entry;
}

bool FileMatchEntryFile::WriteEntry(std::uint64_t row, const FileMatchEntry& entry)
{
    const std::optional<std::u16string> text = FormatEntry(entry);
    // Only a row below m_count can be rewritten, and only while there is a file.
    return text && row < m_count && m_file && m_file->Rewrite(row, *text, false);
}

}  // namespace qor
