#include "FindWhat/DuplicateIndex.h"

#include <string>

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

DuplicateIndex::DuplicateIndex(const DuplicateCriteria& criteria, const std::atomic<bool>& stop)
    : m_criteria(criteria), m_comparer(stop)
{
}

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
    return (m_criteria.UseMinSize && entry.Size < m_criteria.MinSize) ||
           (m_criteria.UseMaxSize && entry.Size > m_criteria.MaxSize);
}

wxString DuplicateIndex::NameKey(const DuplicateFileEntry& entry) const
{
    wxString name = entry.FullPath.AfterLast('/');
    const int dot = name.Find('.', true);
    if (m_criteria.IgnoreExtensions && dot > 0)
        name.Truncate(static_cast<size_t>(dot));
    return m_criteria.IgnoreCase ? name.Lower() : name;
}

wxString DuplicateIndex::BucketKey(const DuplicateFileEntry& entry) const
{
    wxString key;
    if (m_criteria.CompareName)
        key << NameKey(entry);
    key << wxUniChar(0);
    if (m_criteria.CompareSize || m_criteria.CompareContent)
        key << std::to_wstring(entry.Size);
    if (m_criteria.CompareDates) {
        key << wxUniChar(0) << (m_criteria.CompareCreated ? DateKey(entry.Created) : wxString());
        key << wxUniChar(0) << (m_criteria.CompareModified ? DateKey(entry.Modified) : wxString());
    }
    return key;
}

DuplicateIndex::Result DuplicateIndex::Add(const DuplicateFileEntry& entry, wxString& label, DuplicateFilePair& pair)
{
    if (!CanMatch() || IsOutsideSizeLimits(entry))
        return Result::Added;
    std::vector<Representative*>& bucket = m_buckets[BucketKey(entry)];
    Representative* match = nullptr;
    ContentDigests digests;  // kept by a new representative: its content is read once
    if (!m_criteria.CompareContent) {
        if (!bucket.empty())
            match = bucket.front();
    } else if (!bucket.empty()) {
        std::vector<ContentCandidate> candidates;
        candidates.reserve(bucket.size());
        for (Representative* representative : bucket)
            candidates.push_back({&representative->Entry, &representative->Digests});
        const int found = m_comparer.FindIdentical(entry, candidates, digests);
        if (found == ContentComparer::Stopped)
            return Result::Stopped;
        if (found >= 0)
            match = bucket[static_cast<size_t>(found)];
    }
    if (match == nullptr) {
        m_representatives.push_back({entry, digests, 0});
        bucket.push_back(&m_representatives.back());
        return Result::Added;
    }
    label = BuildLabel(entry, *match);
    pair.First = match->Entry;
    pair.Second = entry;
    return Result::Duplicate;
}

wxString DuplicateIndex::BuildLabel(const DuplicateFileEntry& entry, Representative& representative)
{
    wxString label;
    if (m_criteria.CompareName)
        label = "<Name>" + NameKey(entry);
    if (m_criteria.CompareSize)
        AppendLabelPart(label, wxString::Format("Size<%llu bytes>", static_cast<unsigned long long>(entry.Size)));
    if (m_criteria.CompareContent) {
        if (representative.ContentGroup == 0)
            representative.ContentGroup = ++m_contentGroups;
        AppendLabelPart(label, wxString::Format("<Content> Group%d", representative.ContentGroup));
    }
    if (m_criteria.CompareDates) {
        if (label.empty())
            return DateTexts(entry);
        label += LABEL_SEPARATOR + DateTexts(entry);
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
