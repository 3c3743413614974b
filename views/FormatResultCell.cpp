/*
 * Turns one row record into the text of one column, with no window and no access to the file
 * itself. FormatResultCell picks the field by column and hands sizes, times and attributes to the
 * helpers, which give "-" for a value that is absent. Local and remote items differ only in their
 * name and path cells.
 */
#include "views/FormatResultCell.h"

#include <cinttypes>

#include <wx/datetime.h>
#include <wx/filename.h>

#include "platform/FileAttributes.h"
#include "platform/FileNameConversion.h"

namespace {

// The attribute bits the list shows beside the platform's own.
constexpr std::uint64_t kArchive = 0x20;
constexpr std::uint64_t kCompressed = 0x800;
constexpr std::uint64_t kEncrypted = 0x4000;
constexpr std::uint64_t kSystem = 0x4;

wxString FormatTime(SearchTime time)
{
    if (!IsValidTime(time))
        return "-";
    // The number counts milliseconds since 1970 in UTC. At UTC-5 a value of 0 is 19:00 on 31
    // December 1969, so the day test below turns it into "-".
    const wxDateTime local{wxLongLong(time)};
    // The local image of a zero or missing file time.
    if (local.GetYear() == 1969 && local.GetMonth() == wxDateTime::Dec && local.GetDay() == 31)
        return "-";
    return local.Format("%c");
}

wxString FormatSize(std::uint64_t size)
{
    // The largest value marks an unknown size. A true zero gives "0 B", and 1536 gives 1.5 KB,
    // since the units step by 1024.
    if (size == UINT64_MAX)
        return "-";
    return wxFileName::GetHumanReadableSize(wxULongLong(size), "0 B", 1, wxSIZE_CONV_TRADITIONAL);
}

wxString FolderOf(const wxString& path)
{
    // The separator stays on the folder: in "/home/a.txt" the cut is at 5 and the result is
    // "/home/". A path without one gives the empty text.
    const size_t cut = path.find_last_of(wxFileName::GetPathSeparators());
    return cut == wxString::npos ? wxString() : path.Left(cut + 1);
}

}  // namespace

wxString FormatAttributes(std::uint64_t attributes)
{
    // The order here fixes the positions. 0x24 holds 0x20 and 0x4, so A stands first and S sixth.
    const struct {
        std::uint64_t bit;
        char letter;
    } letters[] = {{kArchive, 'A'},
                   {kCompressed, 'C'},
                   {kEncrypted, 'E'},
                   {platform::FILE_ATTRIBUTE_HIDDEN, 'H'},
                   {platform::FILE_ATTRIBUTE_READONLY, 'R'},
                   {kSystem, 'S'}};
    wxString text;
    bool any = false;
    for (const auto& entry : letters) {
        const bool set = (attributes & entry.bit) != 0;
        text += set ? entry.letter : ' ';
        any = any || set;
    }
    return any ? text : wxString();
}

wxString FormatResultCell(const OutputRow& row, int column, const ResultCellOptions& options)
{
    const SearchResultItem& item = row.item;
    // A summary row has text in its name column alone; this test comes first so that its other
    // fields never show.
    if (row.IsSummary())
        return column == RC_NAME ? item.GetName() : wxString();
    const bool remote = item.Kind == IK_REMOTE_FILE || item.Kind == IK_REMOTE_FOLDER;
    switch (column) {
    case RC_NAME:
        if (item.Kind == IK_REMOTE_FOLDER)
            return item.GetName();
        return platform::DisplayFileName(wxFileName(item.GetFullPath()).GetFullName());
    case RC_OCCURRENCES:
        if (!options.showOccurrences)
            return wxString();
        return wxString::Format("%" PRId64, static_cast<std::int64_t>(item.MatchCount));
    case RC_PATH:
        return remote ? item.GetRemotePath() : platform::DisplayFileName(FolderOf(item.GetFullPath()));
    case RC_SIZE: return FormatSize(item.Size);
    case RC_CREATED: return FormatTime(item.Created);
    case RC_MODIFIED: return FormatTime(item.Modified);
    case RC_ACCESSED: return FormatTime(item.Accessed);
    case RC_ATTRIBUTES: {
        const wxString letters = FormatAttributes(item.Attributes);
        return letters.empty() ? wxString("-") : letters;
    }
    // The icon column and any number outside the enum have no text.
    default: return wxString();
    }
}
