#include "search/SearchResultItem.h"

#include "util/ovConverter/Utf16Text.h"

#include <type_traits>

static_assert(std::is_trivially_copyable_v<SearchResultItem>);

namespace {

template <std::size_t N>
void SetText(char16_t (&field)[N], const wxString& text)
{
    SearchResultItem::Store(field, ToUtf16(text));
}

template <std::size_t N>
wxString GetText(const char16_t (&field)[N])
{
    const std::u16string_view text = SearchResultItem::View(field);
    return FromUtf16(text.data(), text.size());
}

}  // namespace

SearchResultItem::SearchResultItem()
    : Name{}, Extension{}, Path{}, FullPath{}, Folder{}, SearchText{}, RemotePath{}, LocalCopyName{}
{
}

void SearchResultItem::Clear()
{
    for (char16_t* text : {Name, Extension, Path, FullPath, Folder, SearchText, RemotePath, LocalCopyName})
        text[0] = u'\0';
    Size = 0;
    Created = Modified = Accessed = kInvalidTime;
    Attributes = 0;
    Checked = Marked = Processed = Summary = 0;
    MatchCount = 0;
    Kind = IK_LOCAL_FILE;
}

void SearchResultItem::SetName(const wxString& text) { SetText(Name, text); }
void SearchResultItem::SetExtension(const wxString& text) { SetText(Extension, text); }
void SearchResultItem::SetPath(const wxString& text) { SetText(Path, text); }
void SearchResultItem::SetFullPath(const wxString& text) { SetText(FullPath, text); }
void SearchResultItem::SetFolder(const wxString& text) { SetText(Folder, text); }
void SearchResultItem::SetSearchText(const wxString& text) { SetText(SearchText, text); }
void SearchResultItem::SetRemotePath(const wxString& text) { SetText(RemotePath, text); }
void SearchResultItem::SetLocalCopyName(const wxString& text) { SetText(LocalCopyName, text); }

bool SearchResultItem::FitsTextField(const wxString& text)
{
    // A character takes at most two UTF-16 units: most paths are measured
    // without converting them.
    return text.length() <= (kTextSize - 2) / 2 || ToUtf16(text).size() <= kTextSize - 2;
}

wxString SearchResultItem::GetName() const { return GetText(Name); }
wxString SearchResultItem::GetExtension() const { return GetText(Extension); }
wxString SearchResultItem::GetPath() const { return GetText(Path); }
wxString SearchResultItem::GetFullPath() const { return GetText(FullPath); }
wxString SearchResultItem::GetFolder() const { return GetText(Folder); }
wxString SearchResultItem::GetSearchText() const { return GetText(SearchText); }
wxString SearchResultItem::GetRemotePath() const { return GetText(RemotePath); }
wxString SearchResultItem::GetLocalCopyName() const { return GetText(LocalCopyName); }
