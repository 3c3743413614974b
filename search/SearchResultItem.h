#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <wx/string.h>

#include "search/PathText.h"
#include "search/SearchTime.h"

enum SearchItemKind : std::int32_t {
    IK_LOCAL_FILE = 0,
    IK_LOCAL_FOLDER = 1,
    IK_REMOTE_FILE = 2,
    IK_REMOTE_FOLDER = 3,
};

// One found file or folder: a row of a result view and a record of a result
// store. Text fields are fixed UTF-16 arrays ended by a zero unit, so that
// an item is made and copied at every hop between threads without an
// allocation; the paths are PathText, which hold the long ones the system
// allows on the heap. A setter refuses a text longer than its field and keeps
// the old value.
struct SearchResultItem {
    static constexpr std::size_t kTextSize = 261;        // at most 259 units stored
    static constexpr std::size_t kRemotePathSize = 513;  // at most 511
    static constexpr std::size_t kLocalCopySize = 65;    // at most 63

    SearchResultItem();
    // An item made fresh as Clear makes it, its arrays not zeroed: for a back
    // end that reads many items in place.
    struct Unset {};
    static constexpr Unset kUnset{};
    explicit SearchResultItem(Unset) { Clear(); }
    // Makes the item fresh again without zeroing its arrays: only their
    // terminators are set.
    void Clear();

    void SetName(const wxString& text);
    void SetExtension(const wxString& text);
    void SetPath(const wxString& text);
    void SetFullPath(const wxString& text);
    void SetFolder(const wxString& text);
    void SetSearchText(const wxString& text);
    void SetRemotePath(const wxString& text);
    void SetLocalCopyName(const wxString& text);

    // Whether the system takes `path` as a path (it has fewer bytes than
    // PATH_MAX): a file whose path it refuses can be neither read nor shown.
    // Every such path fits a path field.
    static bool FitsPathField(const wxString& path);

    wxString GetName() const;
    wxString GetExtension() const;
    wxString GetPath() const;
    wxString GetFullPath() const;
    wxString GetFolder() const;
    wxString GetSearchText() const;
    wxString GetRemotePath() const;
    wxString GetLocalCopyName() const;

    // The UTF-16 text of a field, and its length-checked setter.
    template <std::size_t N>
    static std::u16string_view View(const char16_t (&field)[N])
    {
        return std::u16string_view(field, std::char_traits<char16_t>::length(field));
    }
    template <std::size_t N>
    static bool Store(char16_t (&field)[N], std::u16string_view text)
    {
        if (text.size() > N - 2)
            return false;
        text.copy(field, text.size());
        field[text.size()] = u'\0';
        return true;
    }
    static std::u16string_view View(const PathText& field) { return field.View(); }
    static bool Store(PathText& field, std::u16string_view text) { return field.Store(text); }

    char16_t Name[kTextSize];
    char16_t Extension[kTextSize];
    PathText Path;  // as the back end reported it; not kept in the store's file
    PathText FullPath;
    PathText Folder;  // the search root the item was found under
    char16_t SearchText[kTextSize];
    std::uint64_t Size = 0;
    SearchTime Created = kInvalidTime;
    SearchTime Modified = kInvalidTime;
    SearchTime Accessed = kInvalidTime;
    std::uint64_t Attributes = 0;  // Windows attribute bits
    std::uint8_t Checked = 0;
    std::uint8_t Marked = 0;
    std::uint8_t Processed = 0;  // handed to the file shredder
    std::uint8_t Summary = 0;
    std::uint64_t MatchCount = 0;
    char16_t RemotePath[kRemotePathSize];
    char16_t LocalCopyName[kLocalCopySize];
    std::int32_t Kind = IK_LOCAL_FILE;
};
