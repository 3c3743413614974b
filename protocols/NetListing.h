#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Net/NetFileItem.h"
#include "protocols/ListingReader.h"

namespace qor {

// The entries of one listing, held near the size of the listing's text: an
// item spells its name in wide characters beside ten more texts, five to ten
// times the bytes of its row. An entry becomes an item when it is asked for.
class NetListing : public ListingEntries {
public:
    // Keeps what the listing row `record` says of its entry.
    void Add(const ListLineRecord& record) override;
    void RemoveLast() override;
    void Drop(const std::vector<bool>& dropped) override;
    size_t Size() const override { return m_rows.size(); }
    std::string_view Utf8Name(size_t row) const override { return m_rows[row].name; }
    std::string_view Utf8OtherName(size_t row) const override { return m_rows[row].otherName; }
    void Rename(size_t row, std::string name, std::string otherName) override;
    bool Empty() const { return m_rows.empty(); }
    // Entry `row` as an item of the account `accountId`, as the row made it.
    NetFileItem Item(size_t row, const wxString& accountId) const;
    // The entries as items, but those that the listing favours reading as
    // the folder itself, which only a walk asks the server about.
    std::vector<NetFileItem> Items(const wxString& accountId) const;
    wxString Name(size_t row) const;
    int32_t Kind(size_t row) const override { return m_rows[row].kind; }
    void SetSize(size_t row, int64_t size) { m_rows[row].size = size; }
    void SetModified(size_t row, const wxDateTime& time);
    // What the listing holds, as near as the heap allows.
    int64_t Bytes() const { return m_bytes; }
    void Clear();

private:
    struct Row {
        std::string name;  // UTF-8
        std::string otherName;  // UTF-8: its row's other reading, if any
        bool readsAsFolderItself = false;  // ListLineRecord::readsAsFolderItself
        int64_t size = 0;
        int64_t modified = 0;  // milliseconds since the epoch, when timed
        int32_t permissions = 0;
        int32_t kind = FileItemTypeFile;
        bool timed = false;
    };
    static int64_t RowBytes(const Row& row);
    // Keeps what `item`, made from a listing row, says of its entry.
    void Add(const NetFileItem& item);

    std::deque<Row> m_rows;
    int64_t m_bytes = 0;
};

}  // namespace qor
