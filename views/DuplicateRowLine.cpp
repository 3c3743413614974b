/*
 * Turns a duplicate file's details into one text line and back, decoding just the fields a caller
 * asks for. The trip is not symmetrical: BuildRowLine splits the whole path in FullPath into name
 * and folder, while ParseRowLine returns the folder alone in FullPath. A parsed entry must
 * therefore not go through BuildRowLine again, as its name would come out empty.
 */
#include "views/DuplicateRowLine.h"

#include <wx/tokenzr.h>

#include "util/identifiers.h"

namespace {

wxString TimeToken(const wxDateTime& time)
{
    return time.IsValid() ? wxString::Format("%lld", static_cast<long long>(time.GetValue().GetValue()))
                          : wxString();
}

wxDateTime TimeOfToken(const wxString& token)
{
    long long milliseconds = 0;
    if (token.empty() || !token.ToLongLong(&milliseconds))
        return wxDateTime();
    return wxDateTime(wxLongLong(milliseconds));
}

}  // namespace

wxString FolderOfPath(const wxString& path)
{
    // In "/a/b.txt" the last slash is at 2, so three characters, "/a/", are kept.
    const int slash = path.Find('/', true);
    return slash == wxNOT_FOUND ? wxString() : path.Left(static_cast<size_t>(slash) + 1);
}

wxString BuildRowLine(const DuplicateFileEntry& entry, const wxString& groupKey)
{
    const wxString folder = FolderOfPath(entry.FullPath);
    const wxString name = entry.FullPath.Mid(folder.length());
    wxString line;
    line << StringToHex(name) << '|' << StringToHex(folder) << '|' << wxString::Format("%llu", static_cast<unsigned long long>(entry.Size)) << '|'
         << TimeToken(entry.Created) << '|' << TimeToken(entry.Modified) << '|' << entry.AttributesText << '|'
         << StringToHex(entry.RemoteDisplayPath) << '|' << StringToHex(entry.AccountId) << '|'
         << StringToHex(groupKey) << '|';
    return line;
}

DuplicateFileEntry ParseRowLine(const wxString& line, unsigned wanted)
{
    DuplicateFileEntry entry;
    // Empty tokens are kept, or an unknown date would shift every later field. The CR LF that ends
    // a stored line becomes a tenth token, which the loop leaves unread.
    wxStringTokenizer tokens(line, "|", wxTOKEN_RET_EMPTY_ALL);
    for (int index = 0; index < 9 && tokens.HasMoreTokens(); ++index) {
        const wxString token = tokens.GetNextToken();
        // Tested after the token is taken, so that skipped fields still advance the position; a
        // mask of 0x42 decodes tokens 1 and 6.
        if (!(wanted & (1u << index)))
            continue;
        switch (index) {
        case 0: entry.Name = HexToString(token); break;
        case 1: entry.FullPath = HexToString(token); break;
        case 2: {
            unsigned long long size = 0;
            entry.Size = token.ToULongLong(&size) ? size : 0;
            break;
        }
        case 3: entry.Created = TimeOfToken(token); break;
        case 4: entry.Modified = TimeOfToken(token); break;
        case 5: entry.AttributesText = token; break;
        case 6: entry.RemoteDisplayPath = HexToString(token); break;
        case 7: entry.AccountId = HexToString(token); break;
        default: entry.GroupKey = HexToString(token); break;
        }
    }
    return entry;
}
