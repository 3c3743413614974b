/*
 * Edits and checks path texts, picks names for results files and converts wide text to bytes.
 * AdjustBackslash is the shared step that trims a trailing separator for SplitTarPath and
 * AbbreviatePath. Methods that take a wxString by non-const reference change the caller's text in
 * place. CheckFileName and MakeResultsFileName also ask the file system what exists.
 */
#include "util/ovUtil.h"

#include <cwchar>

#include <wx/filefn.h>

#include "util/RemoteSearchPath.h"
#include "util/ovList.h"

namespace {

const wxChar kSep = wxFILE_SEP_PATH;
const wxString kEllipsis = wxString("(...)") + wxFILE_SEP_PATH;
// Texts of this many characters or more are not taken for search folders.
const size_t kMaxSearchFolderLength = 256;

}  // namespace

// Adds or removes at most one separator, at the start or the end. An empty path stays empty even
// when a separator is to be added.
wxString ovUtil::AdjustBackslash(wxString path, bool add, bool atStart)
{
    if (path.empty())
        return path;
    if (atStart) {
        if (add && path[0] != kSep)
            path.Prepend(kSep);
        else if (!add && path[0] == kSep)
            path.Remove(0, 1);
    } else {
        if (add && path.Last() != kSep)
            path.Append(kSep);
        else if (!add && path.Last() == kSep)
            path.RemoveLast();
    }
    return path;
}

wxString ovUtil::GetFileName(const wxString& path)
{
    return path.AfterLast(kSep);
}

wxString ovUtil::GetFileNameNoExt(const wxString& path)
{
    const wxString name = GetFileName(path);
    const size_t dot = name.rfind('.');
    // A leading dot starts no extension: ".profile" stays whole, while "a.tar.gz" becomes "a.tar".
    return dot == wxString::npos || dot == 0 ? name : name.Left(dot);
}

wxString ovUtil::GetFolder(const wxString& path)
{
    const size_t sep = path.rfind(kSep);
    return sep == wxString::npos ? path : path.Left(sep);
}

// Cuts at the first ".tar/": "/a/b.tar/c/" returns "/a/b.tar" and leaves "c" in path. Without one
// it returns an empty string and path is unchanged.
wxString ovUtil::SplitTarPath(wxString& path)
{
    const size_t found = path.find(".tar/");
    if (found == wxString::npos)
        return wxString();
    const wxString archive = path.Left(found + 4);
    path = AdjustBackslash(path.Mid(found + 5), false, false);
    return archive;
}

void ovUtil::CollapseBackslashes(wxString& path)
{
    if (path.empty() || IsRemoteSearchPath(path))
        return;
    wxString collapsed;
    if (path[0] == kSep)
        collapsed = kSep;
    // Repeated separators yield empty pieces, which are dropped, and each kept piece gets one
    // separator back: "/a//b" becomes "/a/b/", with a separator at the end.
    for (const wxString& piece : wxSplit(path, kSep, '\0')) {
        if (!piece.empty())
            collapsed << piece << kSep;
    }
    path = collapsed;
}

// Returns the original text when path was shortened, and an empty string when path was left as it
// is, so the caller can tell the two apart.
wxString ovUtil::AbbreviatePath(wxString& path, int maxWidth, const ovTextMeasurer& measurer)
{
    if (maxWidth <= 0 || path.empty() || measurer.GetTextWidth(path) <= maxWidth)
        return wxString();
    const wxString original = path;
    const wxString trimmed = AdjustBackslash(path, false, false);

    ovList<stAbbriviateItem, const stAbbriviateItem&> components(10);
    // The items point into the buffer of trimmed, which must therefore stay alive and unchanged
    // until shortened has been built.
    const wxChar* text = trimmed.wc_str();
    size_t begin = 0;
    for (size_t i = 0; i < trimmed.length(); ++i) {
        if (text[i] == kSep || i + 1 == trimmed.length()) {
            stAbbriviateItem item;
            item.start = text + begin;
            item.length = i + 1 - begin;
            item.width = measurer.GetTextWidth(wxString(item.start, item.length));
            components.AddTail(item);
            begin = i + 1;
        }
    }
    if (components.GetCount() <= 3)
        return wxString();

    const int ellipsisWidth = measurer.GetTextWidth(kEllipsis);
    int removedAt = 0;
    // Each round drops the middle part, so the gap stays in one piece and the first and last parts
    // survive. With "/", "a/", "b/" and "c", count is 4 and removedAt is 2: "b/" goes and the
    // result is "/a/(...)/c".
    for (;;) {
        const int count = components.GetCount();
        removedAt = count / 2;  // ceil((count - 1) / 2)
        auto* node = components.GetHead();
        for (int i = 0; i < removedAt; ++i)
            node = node->next;
        components.RemoveAt(node);
        int width = 0;
        for (auto* left = components.GetHead(); left != nullptr; left = left->next)
            width += left->data.width;
        // Three parts are the least that remain, so the result can still be wider than maxWidth.
        if (components.GetCount() == 3 || width + 2 * ellipsisWidth <= maxWidth)
            break;
    }

    wxString shortened;
    int position = 0;
    for (auto* node = components.GetHead(); node != nullptr; node = node->next, ++position) {
        if (position == removedAt)
            shortened << kEllipsis;
        shortened << wxString(node->data.start, node->data.length);
    }
    path = shortened;
    return original;
}

// Returns 0 for a text accepted as a search folder and -1 for one that is refused. Remote paths
// are accepted before any character is looked at.
int ovUtil::CheckFileName(const wchar_t* path)
{
    if (path == nullptr || path[0] == L'\0')
        return -1;
    const wxString text(path);
    if (IsRemoteSearchPath(text))
        return 0;
    bool hasErrorChar = false;
    bool onlyDots = true;
    size_t scanned = 0;
    for (; scanned < kMaxSearchFolderLength && scanned < text.length(); ++scanned) {
        const wxUniChar c = text[scanned];
        if (c == '.')
            continue;
        onlyDots = false;
        if (c < 32 || c == '"' || c == '*' || c == '<' || c == '>')
            hasErrorChar = true;
    }
    const bool invalid = hasErrorChar || scanned >= kMaxSearchFolderLength || onlyDots;
    // A text that starts with a dot is left to the folder test below, so ".." passes when that
    // folder exists.
    if (invalid && text[0] != '.')
        return -1;
    if (text.StartsWith(wxString(kSep) + kSep))
        return 0;
    return wxDirExists(text) ? 0 : -1;
}

// The folder must end with a separator, because the candidate is appended directly to it. Only the
// bare file name is stored in name; an empty folder leaves name as it was.
void ovUtil::MakeResultsFileName(const wxString& folder, wxString& name)
{
    if (folder.empty())
        return;
    // Counts on until a free name turns up: an existing results file is never
    // handed out to be overwritten.
    for (unsigned long n = 1;; ++n) {
        const wxString candidate = wxString::Format("Olvex_Results%lu.txt", n);
        if (!wxFileExists(folder + candidate) && !wxDirExists(folder + candidate)) {
            name = candidate;
            return;
        }
    }
}

std::string ovUtil::ToStdString(const wxString& text)
{
    return WideToMultiByte(text.wc_str());
}

std::string WideToMultiByte(const wchar_t* text)
{
    if (text == nullptr || text[0] == L'\0')
        return std::string();
    // The first call only measures. It gives -1 when a character has no form in the current C
    // locale, and the text is then returned as UTF-8.
    const size_t needed = std::wcstombs(nullptr, text, 0);
    if (needed == static_cast<size_t>(-1))
        return wxString(text).utf8_string();
    std::string bytes(needed, '\0');
    std::wcstombs(bytes.data(), text, needed);
    return bytes;
}
