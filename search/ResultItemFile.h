#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "platform/TextFileWriter.h"
#include "search/FoundFileRecords.h"
#include "search/RecordStoreFile.h"
#include "search/SearchResultItem.h"

namespace qor {

// Fields of an item record, as ReadItems may be asked to fill only some of
// them: a Name stored as "\\/" is made from FullPath, so it needs that too.
namespace item_field {
constexpr std::uint32_t kFullPath = 1u << 0;
constexpr std::uint32_t kSize = 1u << 1;
constexpr std::uint32_t kAttributes = 1u << 2;
constexpr std::uint32_t kCreated = 1u << 3;
constexpr std::uint32_t kModified = 1u << 4;
constexpr std::uint32_t kAccessed = 1u << 5;
constexpr std::uint32_t kMatchCount = 1u << 6;
constexpr std::uint32_t kSummary = 1u << 8;
constexpr std::uint32_t kName = 1u << 10 | kFullPath;
constexpr std::uint32_t kKind = 1u << 12;
constexpr std::uint32_t kAll = (1u << 15) - 1;
}  // namespace item_field

// The found items of one result store, one record per item: 15 fields joined
// by "|", stored with CR LF in a temporary "_PDV" file (or, for the search
// manager's direct mode, at an explicit path that is kept). Text fields are
// escaped (RecordTextEscape.h) and an empty one is written as "-"; a Name
// that is the full path's last component is written as "\\/". Only
// FullPath, Size, Attributes, the three times (in seconds), MatchCount, the
// four flags, Name, Kind, RemotePath and LocalCopyName are kept.
class ResultItemFile : public RecordStoreFile {
public:
    bool Create(const wxString& folder);
    // Opens an existing file at `path`, emptying it; false when it is missing.
    bool OpenExisting(const wxString& path);

    bool AppendItem(const SearchResultItem& item);
    // Appends in one write; `records` receives the new record numbers.
    bool AppendItems(const std::vector<SearchResultItem>& items, std::vector<std::uint64_t>& records);
    bool AppendRecords(const std::vector<std::u16string>& texts, std::vector<std::uint64_t>& records);
    // Appends a record already stored (as StoreFoundItem makes it).
    bool AppendStoredItem(std::string_view stored, std::uint64_t& record);
    bool AppendRecordText(std::u16string_view text);
    // Resets `item` to a fresh one, then fills it from the record; false when
    // there is no such record.
    bool ReadItem(std::uint64_t record, SearchResultItem& item) const;
    // Reads `count` items from `first` on in large blocks, each into a fresh
    // item handed to `take`; false when a record is missing or unreadable.
    // Only the item_field bits of `fields` are filled, the rest left fresh.
    bool ReadItems(std::uint64_t first, std::uint64_t count,
                   const std::function<void(std::uint64_t, const SearchResultItem&)>& take,
                   std::uint32_t fields = item_field::kAll) const;
    // Rewrites a record in place; refused when the record's length would
    // change (only the fixed-width fields may change this way).
    bool UpdateItem(std::uint64_t record, const SearchResultItem& item);

    // Imports the lines of a text file in the record format (BOM-detected,
    // else UTF-8).
    bool LoadTextFile(const wxString& path);
    // Exports every record as UTF-8 text after `header`: detailed lines of
    // seven columns (summary rows left out), or the path of each record.
    // Not written when the file cannot be created or written whole, or the
    // records cannot all be read back (the outcome tells which, and why); an
    // existing file is then left as it was, unless it had to be written
    // where it is (the outcome says so). The write is given up once `stop`
    // turns true, where that leaves the file as it was (TextFileWriter::SetStop).
    platform::WriteOutcome SaveResults(const wxString& path, const wxString& header, bool detailed,
                                       const std::atomic<bool>* stop = nullptr) const;

    // The path to list for a record; true when it is not empty.
    static bool GetRecordPath(std::u16string_view record, wxString& path, bool& remote);
    // The same for an item: FullPath, or for remote items the remote path.
    static wxString GetItemPath(const SearchResultItem& item, bool& remote);
    // Name, path, size, created, modified, accessed, attributes.
    static wxString FormatDetailedLine(const SearchResultItem& item);
    // "0 B", "1023 B", "1.5 KB", ... ("-" for an unknown size).
    static wxString FormatSize(std::uint64_t size);

    static std::u16string FormatRecord(const SearchResultItem& item);
    // Completes the stored record of a found file's `item`, line end
    // included, as the item of `found`, which holds its full path's stored
    // field already; its Name is the path's last name. Notes where its
    // Checked flag and match count lie: SetChecked and SetMatchCount change
    // them in place.
    static void StoreFoundFile(FoundFileRecords& found, const SearchResultItem& item);
    static void SetChecked(FoundFileRecords& found, bool checked);
    // Left as it is when the count has more digits than the record's field.
    static void SetMatchCount(FoundFileRecords& found, std::uint64_t count);
    static void ParseRecord(std::u16string_view text, SearchResultItem& item);

private:
    bool AppendFormatted(const std::vector<std::u16string>& texts, std::vector<std::uint64_t>& records);
    // Brings the count up to the file's and lists the records from `first` on.
    void NumberNewRecords(std::uint64_t first, std::vector<std::uint64_t>& records);
};

}  // namespace qor
