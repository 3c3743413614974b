#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "FindWhat/ContentComparer.h"
#include "FindWhat/ContentHasher.h"
#include "FindWhat/DuplicateFileEntry.h"
#include "search/DuplicateCriteria.h"

// The files of a duplicates search, one representative per group, and the
// lookup of a new file's group.
//
// Files are bucketed by the keys that compare exactly (the name as compared,
// the size, the selected dates), so that a new file meets only the
// representatives it can equal; content is compared inside the bucket. Every
// representative equal on all selected criteria is therefore found, which a
// binary search over an order that content comparison cannot give would miss.
// Labels and group numbers read as the duplicates window expects:
// "<Name>x.txt", "Size<2048 bytes>", "<Content> Group3", joined with "\".
//
// The walk meets files (Meet) ahead of their lookup (Add), which follows in
// the order they were met. A file's content is needed only once a second
// file shares its bucket, so the first of a bucket is hashed then. Other
// threads can hash the files in between and find each one's twin, the
// earliest file of its bucket with the same hash and, compared byte for
// byte, the same content: the group's representative, which the lookup
// then takes without reading.
class DuplicateIndex {
public:
    enum class Result { Added, Duplicate, Stopped };

    struct Bucket;
    struct File {
        DuplicateFileEntry Entry;
        Bucket* Key = nullptr;
        File* Previous = nullptr;  // met before it in its bucket
        // Written by a hashing thread: the digest (Hashed turns true once it
        // is), and the earliest file before it with the same content.
        ContentDigest Digest;
        std::atomic<bool> Hashed{false};
        File* Twin = nullptr;
        // The find thread's alone.
        bool Representative = false;
        int ContentGroup = 0;  // 0 until its first content duplicate
    };
    struct Bucket {
        std::vector<File*> Representatives;
        File* Last = nullptr;
        size_t Met = 0;
    };

    DuplicateIndex(const DuplicateCriteria& criteria, const std::atomic<bool>& stop);

    // Records a file met by the walk and calls `hashAhead` for each file
    // whose digest Add will need for it (the first of its bucket, the first
    // time the bucket holds two, then the file itself). Null for a file that
    // can equal no other: a search without a usable criterion, or a size
    // outside the limits.
    File* Meet(DuplicateFileEntry entry, const std::function<void(File&)>& hashAhead);

    // On a hashing thread, once `file` is hashed: finds its twin, confirmed
    // byte for byte, so that its lookup reads nothing. Waits for earlier
    // files that other threads still hash, unless `isStopped`.
    static void FindTwin(File& file, ContentComparer& comparer, const std::function<bool()>& isStopped);

    // Looks up `file`, in the order the files were met: when a representative
    // equals it on every selected criterion, fills `label` and `pair`
    // (representative, file) and returns Duplicate; otherwise the file becomes
    // a representative (Added).
    Result Add(File& file, wxString& label, DuplicateFilePair& pair);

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

    File& NewFile();
    bool CanMatch() const;
    bool IsOutsideSizeLimits(const DuplicateFileEntry& entry) const;
    wxString NameKey(const DuplicateFileEntry& entry) const;
    wxString BucketKey(const DuplicateFileEntry& entry) const;
    // The representative of `file`'s bucket with the same content, null when
    // none; `stopped` tells a stop apart.
    File* FindSameContent(File& file, bool& stopped);
    wxString BuildLabel(const DuplicateFileEntry& entry, File& representative);
    wxString DateTexts(const DuplicateFileEntry& entry) const;

    const DuplicateCriteria& m_criteria;
    ContentComparer m_comparer;
    // Files in blocks: their addresses stay, and a file costs no allocation
    // of its own.
    static constexpr size_t FILES_PER_BLOCK = 256;
    std::vector<std::unique_ptr<File[]>> m_fileBlocks;
    size_t m_filesInLastBlock = FILES_PER_BLOCK;
    std::unordered_map<wxString, Bucket, KeyHash> m_buckets;  // elements keep their addresses
    int m_contentGroups = 0;
    std::map<wxString, int> m_dateGroupKeys;
};
