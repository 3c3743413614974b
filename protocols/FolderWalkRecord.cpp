#include "protocols/FolderWalkRecord.h"

#include <utility>

#include <wx/filename.h>
#include <wx/intl.h>

namespace qor {

namespace {

// What the heap adds to each block it hands out, near enough.
constexpr int64_t kBlockCost = 16;

int64_t TextBytes(const wxString& text)
{
    // Short texts stay inside the string itself.
    constexpr size_t kInline = 15 / sizeof(wchar_t);
    return text.capacity() <= kInline ? 0 : kBlockCost + static_cast<int64_t>((text.capacity() + 1) * sizeof(wchar_t));
}

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// The texts a listing gives a row's kind, by number.
wxString KindText(int number)
{
    switch (number) {
    case 0: return _("File");
    case 1: return _("Folder");
    case 2: return _("Link");
    default: return wxString();
    }
}

int KindTextNumber(const wxString& text)
{
    for (int number = 0; number < 3; ++number)
        if (text == KindText(number))
            return number;
    return -1;
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath(wxPATH_GET_VOLUME);
}

wxString TimeText(const wxDateTime& time)
{
    return time.IsValid() ? time.Format("%x") : wxString();
}

// Whether `item` holds nothing beyond what a row keeps on its own.
bool Plain(const NetFileItem& item)
{
    const NetFileItem plain;
    return item.Name.empty() && item.ModifiedText.empty() && item.KindText.empty() && item.AccountId.empty() &&
           item.LocalPath.empty() && item.Text6.empty() && item.Folder.empty() && item.FullPath.empty() &&
           item.Text9.empty() && item.Text10.empty() && item.Checksum.empty() && item.Children.empty() &&
           item.Flag1 == plain.Flag1 && item.Flag2 == plain.Flag2 && item.Flag3 == plain.Flag3 &&
           item.Flag4 == plain.Flag4 && item.IsFolderRequest == plain.IsFolderRequest && item.Flag7 == plain.Flag7;
}

}  // namespace

int64_t HeapBytes(const std::string& text)
{
    return text.capacity() < sizeof(std::string) ? 0 : kBlockCost + static_cast<int64_t>(text.capacity() + 1);
}

int64_t HeldBytes(const NetFileItem& item)
{
    int64_t bytes = static_cast<int64_t>(sizeof(NetFileItem));
    for (const wxString* text : {&item.Name, &item.ModifiedText, &item.KindText, &item.AccountId, &item.LocalPath,
                                 &item.Text6, &item.Folder, &item.FullPath, &item.Text9, &item.Text10,
                                 &item.Checksum})
        bytes += TextBytes(*text);
    for (const NetFileItem& child : item.Children)
        bytes += HeldBytes(child);
    return bytes;
}

void FolderWalkRecord::Start(const wxString& remoteFolder, const wxString& localFolder, const wxString& accountId,
                             Spelling spelling)
{
    Clear();
    m_remoteStart = remoteFolder;
    m_localStart = localFolder;
    m_accountId = accountId;
    m_spelling = std::move(spelling);
    m_folders.push_back({-1, 0, std::string(), remoteFolder.length()});
}

void FolderWalkRecord::Clear()
{
    m_folders = {};
    m_rows = {};
    m_rest = {};
    m_chain = {};
    m_bytes = 0;
}

int FolderWalkRecord::AddFolder(int parent, const wxString& name)
{
    Folder folder{parent, m_folders[static_cast<size_t>(parent)].depth + 1, name.utf8_string(),
                  RemoteLength(parent, name.length())};
    m_bytes += static_cast<int64_t>(sizeof(Folder)) + HeapBytes(folder.name);
    m_folders.push_back(std::move(folder));
    return static_cast<int>(m_folders.size() - 1);
}

size_t FolderWalkRecord::RemoteLength(int folder, size_t length) const
{
    return m_folders[static_cast<size_t>(folder)].pathLength + 1 + length;
}

size_t FolderWalkRecord::Add(int folder, const NetFileItem& item)
{
    m_rows.emplace_back();
    m_bytes += static_cast<int64_t>(sizeof(Row));
    Set(m_rows.size() - 1, folder, item);
    return m_rows.size() - 1;
}

void FolderWalkRecord::RemoveLast()
{
    m_bytes -= RowBytes(m_rows.size() - 1) + static_cast<int64_t>(sizeof(Row));
    m_rest.erase(m_rows.size() - 1);
    m_rows.pop_back();
}

int64_t FolderWalkRecord::RowBytes(size_t row) const
{
    const auto rest = m_rest.find(row);
    return HeapBytes(m_rows[row].name) + HeapBytes(m_rows[row].local) + (rest == m_rest.end() ? 0 : HeldBytes(rest->second) + kBlockCost);
}

void FolderWalkRecord::Set(size_t number, int folder, const NetFileItem& item)
{
    m_bytes -= RowBytes(number);
    m_rest.erase(number);
    Row& row = m_rows[number];
    row = Row();
    row.name = item.Name.utf8_string();
    row.size = item.Size;
    row.timed = item.Modified.IsValid();
    row.modified = row.timed ? item.Modified.GetValue().GetValue() : 0;
    row.folder = folder;
    row.permissions = item.Permissions;
    row.kind = item.Kind;
    row.done = item.Flag6;
    // What follows from the folder and the name is not kept; the rest is.
    NetFileItem rest = item;
    rest.Name.clear();
    const Spelled& spelled = Spell(folder);
    const wxString remote = spelled.remote;
    const wxString local = spelled.local;
    const bool isFolder = item.Kind == FileItemTypeDirectory || item.Kind == FileItemTypeLinkDirectory;
    const auto derive = [&](wxString& text, const wxString& derived, Derived bit) {
        if (!text.empty() && text == derived) {
            row.derived |= bit;
            text.clear();
        }
    };
    derive(rest.Folder, remote, kFolderDerived);
    if (!rest.FullPath.empty())
        derive(rest.FullPath, m_spelling.remote(remote, item.Name, isFolder), kFullPathDerived);
    derive(rest.Text6, local, kLocalFolderDerived);
    if (!rest.LocalPath.empty())
        derive(rest.LocalPath, m_spelling.local(local, item.Name), kLocalPathDerived);
    if (!rest.LocalPath.empty()) {
        const bool mirrored = !m_spelling.mirrorPrefix.empty() && rest.LocalPath.StartsWith(m_spelling.mirrorPrefix);
        row.derived |= mirrored ? kLocalPathMirrored : kLocalPathInRow;
        row.local = (mirrored ? rest.LocalPath.Mid(m_spelling.mirrorPrefix.length()) : rest.LocalPath).utf8_string();
        row.localFolderOfPath = !rest.Text6.empty() && rest.Text6 == FolderOf(rest.LocalPath);
        if (row.localFolderOfPath)
            rest.Text6.clear();
        rest.LocalPath.clear();
    }
    derive(rest.AccountId, m_accountId, kAccountDerived);
    derive(rest.ModifiedText, TimeText(item.Modified), kTimeTextDerived);
    row.kindText = static_cast<int8_t>(KindTextNumber(rest.KindText));
    if (row.kindText >= 0)
        rest.KindText.clear();
    if (!Plain(rest)) {
        row.rest = true;
        rest.Modified = wxDateTime();
        m_rest.emplace(number, std::move(rest));
    }
    m_bytes += RowBytes(number);
}

const FolderWalkRecord::Spelled& FolderWalkRecord::Spell(int folder) const
{
    // The folders of the chain up to `folder` that are not spelled yet; a
    // walk asks for the folder it is in, or one next to it, nearly always.
    std::vector<int> missing;
    int depth = m_folders[static_cast<size_t>(folder)].depth;
    for (int f = folder; f >= 0 && !(static_cast<size_t>(depth) < m_chain.size() && m_chain[depth].folder == f);
         f = m_folders[static_cast<size_t>(f)].parent, --depth)
        missing.push_back(f);
    m_chain.resize(static_cast<size_t>(depth + 1));
    for (auto f = missing.rbegin(); f != missing.rend(); ++f) {
        const Folder& step = m_folders[static_cast<size_t>(*f)];
        if (step.parent < 0) {
            m_chain.push_back({*f, m_remoteStart, m_localStart});
            continue;
        }
        const Spelled& parent = m_chain.back();
        const wxString name = FromUtf8(step.name);
        m_chain.push_back({*f, m_spelling.remote(parent.remote, name, true), m_spelling.local(parent.local, name)});
    }
    return m_chain.back();
}

NetFileItem FolderWalkRecord::Item(size_t number) const
{
    const Row& row = m_rows[number];
    NetFileItem item;
    if (row.rest)
        item = m_rest.at(number);
    item.Name = FromUtf8(row.name);
    item.Size = row.size;
    if (row.timed)
        item.Modified = wxDateTime(wxLongLong(row.modified));
    item.Permissions = row.permissions;
    item.Kind = row.kind;
    item.Flag6 = row.done;
    if (row.kindText >= 0)
        item.KindText = KindText(row.kindText);
    const bool isFolder = row.kind == FileItemTypeDirectory || row.kind == FileItemTypeLinkDirectory;
    const Spelled& spelled = Spell(row.folder);
    const wxString& remote = spelled.remote;
    const wxString& local = spelled.local;
    if (row.derived & kFolderDerived)
        item.Folder = remote;
    if (row.derived & kFullPathDerived)
        item.FullPath = m_spelling.remote(remote, item.Name, isFolder);
    if (row.derived & kLocalFolderDerived)
        item.Text6 = local;
    if (row.derived & kLocalPathDerived)
        item.LocalPath = m_spelling.local(local, item.Name);
    if (row.derived & kLocalPathInRow)
        item.LocalPath = FromUtf8(row.local);
    if (row.derived & kLocalPathMirrored)
        item.LocalPath = m_spelling.mirrorPrefix + FromUtf8(row.local);
    if (row.localFolderOfPath)
        item.Text6 = FolderOf(item.LocalPath);
    if (row.derived & kAccountDerived)
        item.AccountId = m_accountId;
    if (row.derived & kTimeTextDerived)
        item.ModifiedText = TimeText(item.Modified);
    return item;
}

bool FolderWalkRecord::Failed(size_t row) const
{
    const auto rest = m_rest.find(row);
    return !m_rows[row].done && rest != m_rest.end() && !rest->second.Text9.empty();
}

std::vector<NetFileItem> FolderWalkRecord::Items(int64_t budget, bool& whole) const
{
    // Each item of the result spells out its paths again.
    int64_t all = 0;
    for (size_t row = 0; row < m_rows.size() && all <= budget; ++row)
        all += static_cast<int64_t>(sizeof(NetFileItem) + 4 * sizeof(wchar_t) *
                                    RemoteLength(m_rows[row].folder, m_rows[row].name.size())) +
               RowBytes(row);
    whole = all <= budget;
    std::vector<NetFileItem> items;
    int64_t bytes = 0;
    for (size_t row = 0; row < m_rows.size() && bytes <= budget; ++row) {
        if (!whole && !Failed(row))
            continue;
        items.push_back(Item(row));
        bytes += HeldBytes(items.back());
    }
    return items;
}

}  // namespace qor
