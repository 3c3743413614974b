#include "FindWhat/FindResultWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "FindWhat/OutputWindowMessage.h"
#include "FindWhat/RemoteCopyOrigin.h"
#include "Net/NetManager.h"
#include "platform/FileNameConversion.h"
#include "search/ElapsedTime.h"
#include "search/LocalItem.h"
#include "search/ResultDataStore.h"
#include "search/RecordTextEscape.h"
#include "search/ResultItemFile.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

const wxString kSummaryName = "Summary";

// Entries described ahead are used within a batch of rows; more than this
// many waiting means rows of theirs will not come.
constexpr std::size_t kExpectedFilesLimit = 256;
// Matching lines wait for the store at most a batch of rows at a time.
constexpr std::size_t kPendingMatches = 128;

}  // namespace

FindResultWriter::FindResultWriter(qor::ResultDataStore* store, qor::NetManager* net, const wxString& ftpFolder,
                                   const wxStopWatch& clock)
    : m_store(store), m_net(net), m_ftpFolder(ftpFolder), m_clock(clock)
{
    // Growing would copy every waiting text: a batch of rows fits.
    m_pendingMatches.reserve(kPendingMatches);
}

void FindResultWriter::AddResultLine(OUTWINSTRUCT& row)
{
    if (m_store == nullptr)
        return;
    // Any row but a matching line of the current entry hands the waiting
    // lines over first, so that the store sees every row in its order.
    const bool matchLine = (row.groupText.empty() || row.groupText == m_lastPath) &&
                           (row.flags & (OUTPUT_MATCH_COUNT | OUTPUT_SUMMARY)) == 0;
    if (!matchLine)
        Flush();
    if (!row.groupText.empty() && row.groupText != m_lastPath && (row.flags & OUTPUT_SUMMARY) == 0) {
        AddFileEntry(row.groupText);
    } else if ((row.flags & OUTPUT_MATCH_COUNT) != 0) {
        long long count = 0;
        // Counts are formatted by the scan itself; anything else is not one.
        if (row.text.ToLongLong(&count) && count >= 0) {
            m_hitTotal += static_cast<std::uint64_t>(count);
            if (m_entry)
                m_store->SetMatchCountAt(*m_entry, static_cast<std::uint64_t>(count));
        }
    } else if ((row.flags & OUTPUT_SUMMARY) != 0) {
        AddSummaryLine(row.text);
    } else {
        AddMatch(row.text, row.positions);
    }
}

SearchResultItem FindResultWriter::DescribeFile(const wxString& path)
{
    SearchResultItem item;
    qor::ReadLocalItem(path, item);
    item.Size = item.Size == ~std::uint64_t{0} ? 0 : item.Size;
    item.SetFullPath(path);
    item.SetPath(path);
    const wxFileName name(path);
    item.SetName(name.GetFullName());
    item.SetFolder(name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
    item.SetExtension(wxString());
    return item;
}

void FindResultWriter::ExpectFile(const SearchResultItem& item)
{
    if (m_store == nullptr)
        return;
    if (m_expected.size() == kExpectedFilesLimit)
        m_expected.pop_front();
    m_expected.push_back(item);
}

void FindResultWriter::DescribeFoundFile(const wxString& path, const std::string& native, qor::FoundFileRecords& file,
                                         const struct statx* opened)
{
    std::string converted;
    const std::string& bytes = native.empty() ? (converted = platform::FileNameBytes(path)) : native;
    SearchResultItem item(SearchResultItem::kUnset);
    const qor::LocalStatus status = opened != nullptr ? qor::LocalStatusOf(*opened, bytes.c_str(), bytes.size())
                                                      : qor::ReadLocalStatus(path, bytes.c_str(), bytes.size());
    if (status.Kind != qor::LocalEntry::Missing)
        qor::FillLocalStatus(status, item);
    item.Size = item.Size == ~std::uint64_t{0} ? 0 : item.Size;
    file.size = item.Size;
    // The full path's field: its name is the path's last name.
    file.item.clear();
    if (native.empty() || !qor::StoreEscapedUtf8(file.item, native))
        qor::StoreEscaped(file.item, ToUtf16(path));
    qor::ResultItemFile::StoreFoundFile(file, item);
}

void FindResultWriter::AddFoundFile(const wxString& path, qor::FoundFileRecords& file)
{
    if (m_store == nullptr)
        return;
    Flush();
    m_sizeTotal += file.size;
    m_hitTotal += file.hits;
    std::uint64_t index = 0;
    if (m_store->AppendFoundFile(file, m_lastPath.empty(), index))
        m_entry = index;
    else
        m_entry.reset();
    // The file's lines came with it: a refused one has none to follow.
    m_entryRefused = false;
    m_lastPath = path;
}

void FindResultWriter::AddFileEntry(const wxString& path)
{
    // Rows come in the order their files were described: descriptions older
    // than this file's are of files without rows.
    const auto described = std::find_if(m_expected.begin(), m_expected.end(),
                                        [&path](const SearchResultItem& item) { return item.GetFullPath() == path; });
    SearchResultItem item = described != m_expected.end() ? *described : DescribeFile(path);
    if (described != m_expected.end())
        m_expected.erase(m_expected.begin(), described + 1);
    item.Checked = m_lastPath.empty() ? 1 : 0;
    m_sizeTotal += item.Size;
    wxString remotePath, accountId;
    if (IsInFtpFolder(path, m_ftpFolder) && LookupRemoteOrigin(path, m_ftpFolder, remotePath, accountId)) {
        wxString url = m_net != nullptr ? m_net->GetAccountURL(accountId, remotePath) : remotePath;
        const size_t slash = url.find_last_of('/');
        if (slash != wxString::npos)
            url.Truncate(slash + 1);
        item.SetRemotePath(url);
        item.SetLocalCopyName(accountId);
        // The copy's name is made fit for the local disk ("a -> b.txt" is
        // copied as "a -_ b.txt"): the row shows the file's own.
        item.SetName(remotePath.AfterLast('/'));
        item.Kind = IK_REMOTE_FILE;
    }
    AppendEntry(item);
    m_lastPath = path;
}

void FindResultWriter::AppendEntry(const SearchResultItem& item)
{
    std::uint64_t index = 0;
    if (m_store->AppendFoundItem(item, index))
        m_entry = index;
    else
        m_entry.reset();
    m_entryRefused = !m_entry && !item.Summary;
}

void FindResultWriter::AddSummaryLine(const wxString& text)
{
    if (!m_summaryDone) {
        // The first summary line only opens the summary entry.
        // A store that could not keep all it was given: the summary counts
        // what the list holds.
        const qor::ResultKeeping keeping = m_store->GetKeeping();
        const bool lost = keeping.LostAny();
        SearchResultItem item;
        item.SetName(kSummaryName);
        item.Summary = 1;
        item.Checked = 1;
        item.Marked = 1;
        item.Size = lost ? keeping.sizeKept : m_sizeTotal;
        item.MatchCount = lost ? keeping.hitsKept : m_hitTotal;
        item.Created = item.Modified = item.Accessed = wxDateTime::UNow().GetValue().GetValue();
        AppendEntry(item);
        m_lastPath = kSummaryName;
        m_summaryDone = true;
        return;
    }
    wxString line = text;
    AddMatch(line, wxArrayInt());
    wxString elapsed;
    bool inSeconds = false;
    FormatElapsedTime(m_clock.Time(), elapsed, inSeconds);
    wxString total =
        wxGetTranslation("Total Search Time: ") + elapsed + (inSeconds ? wxGetTranslation(" seconds") : "");
    AddMatch(total, wxArrayInt());
}

// Takes `text` over (swapped: wxString has no move constructor).
void FindResultWriter::AddMatch(wxString& text, const wxArrayInt& columns)
{
    if (!m_entry) {
        if (m_entryRefused && !text.empty())
            ++m_unkeptLines;
        return;
    }
    qor::ContentMatch& match = m_pendingMatches.emplace_back();
    match.Text.swap(text);
    match.Positions.assign(columns.begin(), columns.end());
}

void FindResultWriter::Flush()
{
    if (m_unkeptLines > 0) {
        m_store->CountUnkeptMatches(m_unkeptLines);
        m_unkeptLines = 0;
    }
    if (m_pendingMatches.empty())
        return;
    if (m_entry)
        m_store->AddMatchesAt(*m_entry, m_pendingMatches);
    m_pendingMatches.clear();
}

wxString FindResultWriter::TakeLossMessage()
{
    if (m_store == nullptr)
        return wxString();
    Flush();
    return m_store->TakeLossMessage();
}

qor::ResultKeeping FindResultWriter::GetKeeping()
{
    if (m_store == nullptr)
        return qor::ResultKeeping();
    Flush();
    return m_store->GetKeeping();
}
