/*
 * Moves text between wxString and the UTF-16 fields of a result record, and resets a record for
 * reuse. The setters and getters all go through the two templates below, where the View and Store
 * overloads of the header pick the handling for a fixed array or a PathText. Setters therefore
 * share one length rule, and getters return copies that don't depend on the record.
 */
#include "search/SearchResultItem.h"

#include <climits>

#include "platform/FileNameConversion.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

template <typename Field>
void SetText(Field& field, const wxString& text)
{
    // The result of Store is dropped, so a caller sees a refusal only by reading the field back: a
    // name of 259 units is stored, one of 260 leaves the old name.
    SearchResultItem::Store(field, ToUtf16(text));
}

template <typename Field>
wxString GetText(const Field& field)
{
    const std::u16string_view text = SearchResultItem::View(field);
    return FromUtf16(text.data(), text.size());
}

}  // namespace

SearchResultItem::SearchResultItem()
    : Name{}, Extension{}, SearchText{}, RemotePath{}, LocalCopyName{}
{
}

void SearchResultItem::Clear()
{
    // One zero unit is enough, since View stops at the first; the old text behind it stays in
    // memory.
    for (char16_t* text : {Name, Extension, SearchText, RemotePath, LocalCopyName})
        text[0] = u'\0';
    for (PathText* path : {&Path, &FullPath, &Folder})
        path->Clear();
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

// With a PATH_MAX of 4096, 1023 characters pass at once (4092), while 1024 are converted and their
// bytes counted.
bool SearchResultItem::FitsPathField(const wxString& path)
{
    // A character takes at most four bytes: most paths are measured without
    // converting them.
    return path.length() * 4 < PATH_MAX || platform::FileNameBytes(path).size() < PATH_MAX;
}

wxString SearchResultItem::GetName() const { return GetText(Name); }
wxString SearchResultItem::GetExtension() const { return GetText(Extension); }
wxString SearchResultItem::GetPath() const { return GetText(Path); }
wxString SearchResultItem::GetFullPath() const { return GetText(FullPath); }
wxString SearchResultItem::GetFolder() const { return GetText(Folder); }
wxString SearchResultItem::GetSearchText() const { return GetText(SearchText); }
wxString SearchResultItem::GetRemotePath() const { return GetText(RemotePath); }
wxString SearchResultItem::GetLocalCopyName() const { return GetText(LocalCopyName); }
