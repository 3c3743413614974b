/*
 * Finds the group of each file in a duplicates search and builds the label under which the pair is
 * shown. Meet puts a file into the bucket of its key, links it to the file met before it and
 * requests the hashes that will be needed. FindTwin follows those links on a hashing thread and
 * may leave a confirmed twin. Add then takes the twin or searches the bucket's representatives,
 * and makes the file a new representative if nothing matches. Add does not wait for hashing: in a
 * content search the caller must let the file's digest and twin be finished first.
 */
#include "FindWhat/DuplicateIndex.h"

#include <string>
#include <thread>
#include <utility>

namespace {

const wxString LABEL_SEPARATOR = "\\";

void AppendLabelPart(wxString& label, const wxString& part)
{
    if (!label.empty())
        label += LABEL_SEPARATOR;
    label += part;
}

// A date's part of a bucket key: "-" when unknown, else its milliseconds.
wxString DateKey(const wxDateTime& date)
{
    return date.IsValid() ? wxString::Format("%lld", static_cast<long long>(date.GetValue().GetValue())) : "-";
}

// A date as the labels show it: the locale's date and time, nothing for a
// date in 1970 (a file system's "no date") or an unknown one.
wxString DateText(const wxDateTime& date)
{
    if (!date.IsValid() || date.GetYear() == 1970)
        return wxString();
    return date.Format("%c");
}

}  // namespace

// Both arguments are kept by reference, so the criteria and the stop flag must outlive the index.
DuplicateIndex::DuplicateIndex(const DuplicateCriteria& criteria, const std::atomic<bool>& stop)
    : m_criteria(criteria), m_comparer([&stop] { return stop.load(); })
{
}

// With no criterion selected every key would be the same and Add would report all files after the
// first as duplicates, so such a search matches nothing.
bool DuplicateIndex::CanMatch() const
{
    const DuplicateCriteria& c = m_criteria;
    if (c.CompareDates && !c.CompareCreated && !c.CompareModified)
        return false;  // the date criterion then compares nothing and never agrees
    return c.CompareName || c.CompareSize || c.CompareContent || c.CompareDates;
}

bool DuplicateIndex::IsOutsideSizeLimits(const DuplicateFileEntry& entry) const
{
    // The limits belong to the size criterion and act only with it.
    if (!m_criteria.CompareSize)
        return false;
    // Both limits are inclusive: a file of exactly MinSize or MaxSize bytes takes part.
    return (m_criteria.UseMinSize && entry.Size < m_criteria.MinSize) ||
           (m_criteria.UseMaxSize && entry.Size > m_criteria.MaxSize);
}

wxString DuplicateIndex::NameKey(const DuplicateFileEntry& entry) const
{
    wxString name = entry.FullPath.AfterLast('/');
    const int dot = name.Find('.', true);
    // Only the last extension goes, so "a.tar.gz" becomes "a.tar". Requiring a position above 0
    // keeps ".profile" whole and also covers a name without a dot, where Find gives -1.
    if (m_criteria.IgnoreExtensions && dot > 0)
        name.Truncate(static_cast<size_t>(dot));
    return m_criteria.IgnoreCase ? name.Lower() : name;
}

wxString DuplicateIndex::BucketKey(const DuplicateFileEntry& entry) const
{
    wxString key;
    if (m_criteria.CompareName)
        key << NameKey(entry);
    // A NUL cannot occur in a file name, so it keeps the fields apart: name "a1" with size 2 and
    // name "a" with size 12 get different keys.
    key << wxUniChar(0);
    // Equal content implies equal size, so the size also narrows the bucket when only content is
    // compared, and files of a unique size are never hashed.
    if (m_criteria.CompareSize || m_criteria.CompareContent)
        key << std::to_wstring(entry.Size);
    if (m_criteria.CompareDates) {
        // A date that is not selected leaves its field empty. Two unknown dates both give "-" and
        // therefore count as equal.
        key << wxUniChar(0) << (m_criteria.CompareCreated ? DateKey(entry.Created) : wxString());
        key << wxUniChar(0) << (m_criteria.CompareModified ? DateKey(entry.Modified) : wxString());
    }
    return key;
}

DuplicateIndex::File* DuplicateIndex::Meet(DuplicateFileEntry entry,
                                           const std::function<void(File&)>& hashAhead)
{
    if (!CanMatch() || IsOutsideSizeLimits(entry))
        return nullptr;
    // The key must be built before the entry is moved into the file below.
    Bucket& bucket = m_buckets[BucketKey(entry)];
    File& file = NewFile();
    file.Entry = std::move(entry);
    file.Key = &bucket;
    // The bucket's newest file becomes this one's predecessor. All links are set before hashAhead
    // is called, since the callback may pass the file to another thread at once.
    file.Previous = std::exchange(bucket.Last, &file);
    if (++bucket.Met > 1 && m_criteria.CompareContent) {
        // For files A, B and C of one bucket, A alone requests nothing, B requests A and then B,
        // and C requests only C.
        if (bucket.Met == 2)
            hashAhead(*file.Previous);
        hashAhead(file);
    }
    return &file;
}

DuplicateIndex::File& DuplicateIndex::NewFile()
{
    // The counter starts at a full block, so the first call allocates one. Blocks also suit File's
    // atomic member, which rules out moving files inside a growing vector.
    if (m_filesInLastBlock == FILES_PER_BLOCK) {
        m_fileBlocks.push_back(std::make_unique<File[]>(FILES_PER_BLOCK));
        m_filesInLastBlock = 0;
    }
    return m_fileBlocks.back()[m_filesInLastBlock++];
}

void DuplicateIndex::FindTwin(File& file, ContentComparer& comparer, const std::function<bool()>& isStopped)
{
    using State = ContentDigest::State;
    // The file's own digest is read without synchronization, so this must run after its hashing on
    // the same thread or one synchronized with it.
    if (file.Digest.Status != State::Hashed)
        return;
    File* earliest = nullptr;
    for (File* earlier = file.Previous; earlier != nullptr; earlier = earlier->Previous) {
        // The acquire load makes the other thread's digest visible once Hashed is seen as true.
        // Waiting goes only towards earlier files, so two threads cannot wait for each other here.
        while (!earlier->Hashed.load(std::memory_order_acquire)) {
            if (isStopped())
                return;
            std::this_thread::yield();
        }
        // The walk runs from newest to oldest without stopping at a match, so the last assignment
        // leaves the earliest one.
        if (earlier->Digest.Status == State::Hashed && earlier->Digest.Hash == file.Digest.Hash)
            earliest = earlier;
    }
    // Only the earliest file with the same hash is compared. If that fails, Twin stays null and
    // Add falls back to searching the representatives.
    if (earliest != nullptr && comparer.Compare(file.Entry, earliest->Entry) == ContentComparer::Outcome::Same)
        file.Twin = earliest;
}

DuplicateIndex::Result DuplicateIndex::Add(File& file, wxString& label, DuplicateFilePair& pair)
{
    std::vector<File*>& representatives = file.Key->Representatives;
    File* match = nullptr;
    // Without content the key already covers every selected criterion, so a bucket has at most one
    // representative and any later file matches it.
    if (!m_criteria.CompareContent) {
        if (!representatives.empty())
            match = representatives.front();
    } else if (file.Twin != nullptr && file.Twin->Representative) {
        // The earliest file of the same content heads its group; only a
        // file changed during the search could make it otherwise.
        match = file.Twin;
    } else if (!representatives.empty()) {
        // The first file of a bucket does not get here, so it is added even though its hash may
        // not have been requested yet.
        bool stopped = false;
        match = FindSameContent(file, stopped);
        if (stopped)
            return Result::Stopped;
    }
    if (match == nullptr) {
        file.Representative = true;
        representatives.push_back(&file);
        return Result::Added;
    }
    label = BuildLabel(file.Entry, *match);
    pair.First = match->Entry;
    pair.Second = file.Entry;
    return Result::Duplicate;
}

DuplicateIndex::File* DuplicateIndex::FindSameContent(File& file, bool& stopped)
{
    using State = ContentDigest::State;
    stopped = file.Digest.Status == State::Stopped;
    if (file.Digest.Status != State::Hashed)
        return nullptr;  // unreadable: a representative that nothing equals
    for (File* representative : file.Key->Representatives) {
        const ContentDigest& theirs = representative->Digest;
        if (theirs.Status == State::Stopped) {
            stopped = true;
            return nullptr;
        }
        // Different hashes prove different content, so files are read only when the hashes agree.
        if (theirs.Status != State::Hashed || theirs.Hash != file.Digest.Hash)
            continue;
        switch (m_comparer.Compare(file.Entry, representative->Entry)) {
        case ContentComparer::Outcome::Same: return representative;
        case ContentComparer::Outcome::Stopped: stopped = true; return nullptr;
        case ContentComparer::Outcome::Different: break;  // the hashes collided
        }
    }
    return nullptr;
}

wxString DuplicateIndex::BuildLabel(const DuplicateFileEntry& entry, File& representative)
{
    wxString label;
    if (m_criteria.CompareName)
        label = "<Name>" + NameKey(entry);
    if (m_criteria.CompareSize)
        AppendLabelPart(label, wxString::Format("Size<%llu bytes>", static_cast<unsigned long long>(entry.Size)));
    if (m_criteria.CompareContent) {
        // Numbers are given at a group's first duplicate, so representatives that stay alone leave
        // no gaps.
        if (representative.ContentGroup == 0)
            representative.ContentGroup = ++m_contentGroups;
        AppendLabelPart(label, wxString::Format("<Content> Group%d", representative.ContentGroup));
    }
    if (m_criteria.CompareDates) {
        // With dates as the only criterion the label is the bare date text, without a tag or
        // separator.
        if (label.empty())
            return DateTexts(entry);
        label += LABEL_SEPARATOR + DateTexts(entry);
        // emplace keeps an existing entry, so a label seen before returns its old number; the
        // first new label gets 1, the next 2.
        if (!m_criteria.CompareName && !m_criteria.CompareSize) {
            // Content and dates: the groups are numbered by their whole label.
            const auto inserted = m_dateGroupKeys.emplace(label, static_cast<int>(m_dateGroupKeys.size()) + 1);
            label = wxString::Format("<Content> Group%d", inserted.first->second);
        }
    }
    return label;
}

wxString DuplicateIndex::DateTexts(const DuplicateFileEntry& entry) const
{
    wxString texts;
    if (m_criteria.CompareCreated)
        texts += DateText(entry.Created);
    if (m_criteria.CompareModified)
        texts += DateText(entry.Modified);
    return texts;
}
