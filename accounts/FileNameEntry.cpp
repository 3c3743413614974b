/*
 * Cuts the typed text at its double quotes and turns each name into an entry. ParseFileNameEntry
 * finds the names and applies the relative test for quoted or plain text; AddEntry then works out
 * folder and name by server type and asks the lookup for the kind.
 */
#include "accounts/FileNameEntry.h"

#include "accounts/RemotePath.h"

namespace {

// For the other server types a name that is not absolute stays whole in the current folder, even
// with slashes in it.
bool ResolvesAgainstFolder(ServerType serverType)
{
    return serverType == ServerTypeAuto || serverType == ServerTypeAIX || serverType == ServerTypeUNIX ||
           serverType == ServerTypeVShell;
}

// A leading "." is enough here, so a quoted ".." is resolved to the parent folder, while a plain
// ".." stays a name.
bool IsRelativeQuoted(const wxString& name) { return name.StartsWith(".") || name.Contains("/../"); }

bool IsRelativePlain(const wxString& name)
{
    return name.StartsWith("./") || name.StartsWith("../") || name.Contains("/../");
}

void AddEntry(ServerType serverType, const wxString& accountId, const wxString& currentFolder, const wxString& name,
              bool relative, const RemoteRowLookup& findRow, std::vector<qor::NetFileItem>& output)
{
    qor::NetFileItem entry;
    entry.AccountId = accountId;
    entry.Name = name;
    entry.Folder = currentFolder;
    if (IsAbsoluteRemotePath(serverType, name)) {
        SplitRemotePath(name, serverType, entry.Folder, entry.Name, entry.Flag1);
    } else if (ResolvesAgainstFolder(serverType)) {
        // In "/home/a", "../b/c.txt" becomes "/home/b/c.txt", then folder "/home/b" and name
        // "c.txt".
        if (relative)
            SplitRemotePath(ResolveRelativeRemotePath(currentFolder, name), serverType, entry.Folder, entry.Name,
                            entry.Flag1);
        else if (name.Contains("/"))
            SplitRemotePath(currentFolder + "/" + name, serverType, entry.Folder, entry.Name, entry.Flag1);
    }
    // The lookup comes after the split because it needs the final name; without a lookup function
    // the entry is a file.
    const qor::NetFileItem* row = findRow ? findRow(entry.Name) : nullptr;
    entry.Kind = row != nullptr ? row->Kind : qor::FileItemTypeFile;
    output.push_back(entry);
}

}  // namespace

void ParseFileNameEntry(ServerType serverType, const wxString& accountId, const wxString& currentFolder,
                        const wxString& text, const RemoteRowLookup& findRow, std::vector<qor::NetFileItem>& output)
{
    size_t position = 0;
    bool quoted = false;
    for (;;) {
        const size_t open = text.find('"', position);
        const size_t close = open == wxString::npos ? wxString::npos : text.find('"', open + 1);
        // A quote without a partner ends the loop, and the text from the last position on is taken
        // as a plain name.
        if (close == wxString::npos)
            break;
        const wxString name = text.substr(open + 1, close - open - 1);
        if (!name.empty())
            AddEntry(serverType, accountId, currentFolder, name, IsRelativeQuoted(name), findRow, output);
        quoted = true;
        // Text between two quoted pairs is passed over, as the next search looks only for a quote.
        position = close + 1;
        if (position >= text.length())
            return;
    }
    const wxString rest = text.substr(position);
    // A blank between or after quoted names is a separator, not a name.
    if (rest.empty() || (quoted && rest.Strip(wxString::both).empty()))
        return;
    AddEntry(serverType, accountId, currentFolder, rest, IsRelativePlain(rest), findRow, output);
}
