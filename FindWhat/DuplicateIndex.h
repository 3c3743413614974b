#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "FindWhat/ContentComparer.h"
#include "FindWhat/DuplicateFileEntry.h"
#include "search/DuplicateCriteria.h"

// The representatives of a duplicates search, one per group, and the lookup
// of a new file's group.
//
// Representatives are bucketed by the keys that compare exactly (the name as
// compared, the size, the selected dates), so that a new file meets only the
// representatives it can equal; content is compared inside the bucket. Every
// representative equal on all selected criteria is therefore found, which a
// binary search over an order that content comparison cannot give would miss.
// Labels and group numbers read as the duplicates window expects:
// "<Name>x.txt", "Size<2048 bytes>", "<Content> Group3", joined with "\".
class DuplicateIndex {
public:
    enum class Result { Added, Duplicate, Stopped };

    DuplicateIndex(const DuplicateCriteria& criteria, const std::atomic<bool>& stop);

    // Looks up `entry`: when a representative equals it on every selected
    // criterion, fills `label` and `pair` (representative, entry) and returns
    // Duplicate; otherwise the entry becomes a representative (Added). A
    // search without a usable criterion reports nothing.
    Result Add(const DuplicateFileEntry& entry, wxString& label, DuplicateFilePair& pair);

private:
    // Hashes every character of a key. The keys hold NUL separators, where
    // the C-string hash of wxWidgets stops: every key without a name would
    // share one chain, and each lookup would walk all representatives.
    struct KeyHash {
        size_t operator()(const wxString& key) const
        {
            return std::hash<std::wstring_view>{}(std::wstring_view(key.wc_str(), key.length()));
        }
    };

    struct Representative {
        DuplicateFileEntry Entry;
        ContentDigests Digests;
        int ContentGroup = 0;  // 0 until its first content duplicate
    };

    bool CanMatch() const;
    bool IsOutsideSizeLimits(const DuplicateFileEntry& entry) const;
    wxString NameKey(const DuplicateFileEntry& entry) const;
    wxString BucketKey(const DuplicateFileEntry& entry) const;
    wxString BuildLabel(const DuplicateFileEntry& entry, Representative& representative);
    wxString DateTexts(const DuplicateFileEntry& entry) const;

    const DuplicateCriteria& m_criteria;
    ContentComparer m_comparer;
    std::deque<Representative> m_representatives;  // stable addresses
    std::unordered_map<wxString, std::vector<Representative*>, KeyHash> m_buckets;
    int m_contentGroups = 0;
    std::map<wxString, int> m_dateGroupKeys;
};
