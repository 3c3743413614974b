#include "search/MatchTextFile.h"

#include "search/RecordTextEscape.h"
#include "search/Utf16Text.h"

namespace qor {

bool MatchTextFile::Create(const wxString& folder)
{
    return CreateIn(folder, "_PDV");
}

bool MatchTextFile::AppendText(const wxString& text)
{
    std::u16string stored;
    AppendEscaped(stored, ToUtf16(text));
    return AppendRecord(stored, false);
}

wxString MatchTextFile::ReadText(std::uint64_t row) const
{
    return FromUtf16(Unescape(ReadRecord(row)));
}

}  // namespace qor
