#include "search/MatchTextFile.h"

#include "search/RecordTextEscape.h"
#include "util/ovConverter/Utf16Text.h"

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
    const std::u16string text = Unescape(ReadRecord(row));
    return FromUtf16(text.data(), text.size());
}

}  // namespace qor
