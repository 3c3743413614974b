#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "FindWhat/FindLineSink.h"
#include "FindWhat/FindReporter.h"
#include "FindWhat/FindWhatLog.h"
#include "FindWhat/OutputWindowMessage.h"
#include "search/FoundFileRecords.h"
#include "search/SearchResultItem.h"

// What the scan of one file (and a document's conversion) reports while it
// runs on a scanning thread, kept
// in the order it came until it is handed on in walk order: rows and messages
// for the result list, notices and statuses for the main frame. The file's
// counts are kept beside them by the scan itself.
//
// What a file reports is bounded: past `byteLimit` bytes of text the outcome
// keeps nothing more and tells the scan to stop, and the file is scanned
// again at its turn instead.
//
// Asked to, the outcome keeps the rows for the result store not as rows but
// as the records the store writes (`found`), made here on the scanning
// thread, so that handing them on only appends them. A row that such records
// cannot place (one of another path, a summary, a flush) makes the outcome
// give up like an overflow.
class FileScanOutcome : public FindLineSink, public FindReporter {
public:
    // `stopped` answers the scan's stop checks (and rests there while the
    // search is paused).
    FileScanOutcome(std::function<bool()> stopped, std::size_t byteLimit);

    bool IsStopped() override;
    void PostStatus(std::int64_t value, const wxString& text) override;
    void PostNotice(std::int64_t code, const wxString& text) override;
    void PostProgressPulse() override;
    void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                     uint64_t value64, uint32_t flags, const wxString& lineText = wxString(), bool flush = false,
                     int value1 = -1, int value2 = -1) override;
    void OutputAsciiLine(const wxString& path, std::string_view text, int64_t line,
                         const std::vector<std::int32_t>& columns, uint64_t value64, uint32_t flags) override;

    // Whether the file reported more than the limit, or what the outcome
    // gave up on; nothing it reported may then be handed on.
    bool Overflowed() const { return m_overflowed; }
    // The reports and records kept, counted against the byte limit.
    std::size_t HeldBytes() const { return m_bytes + found.Bytes(); }
    // Drops everything reported, as an overflow does.
    void GiveUp();
    // Whether anything kept is a row (or opened the file's entry in `found`).
    bool HasRows() const;
    // The rows of the file at `path` go to `found` until Reset; `path` must
    // outlive the scan.
    void KeepRecordsOf(const wxString& path) { m_recordsPath = &path; }
    // Whether the rows went to `found` and opened the file's entry there.
    bool HasFoundFile() const { return m_recordsPath != nullptr && m_entryOpened && !m_overflowed; }
    // Hands on everything reported, in order, moving the rows' texts on:
    // the outcome is empty afterwards.
    void Replay(FindLineSink& sink, FindReporter& reporter);
    // Empties the outcome for the scan of another file.
    void Reset();

    bool opened = true;  // false when the file could not be opened
    // The text file made of a document and searched in its place; empty when
    // the path itself was searched, so that the outcomes waiting their turn
    // hold no second copy of their paths.
    wxString searchedPath;
    // A document's conversion block, kept for the search's log.
    FindWhatLog log;
    int filesFound = 0;
    int hitsFound = 0;
    int noMatchLinesFound = 0;
    long scanMilliseconds = 0;
    // The file's result entry, described by the scanning thread when the
    // file has rows, so that its status need not be read again.
    std::unique_ptr<SearchResultItem> entry;
    qor::FoundFileRecords found;

private:
    enum class Kind { Row, Status, Notice, Pulse };
    // A row as the result list takes it; a status or notice keeps its code
    // and text in the row's Value and Text.
    struct Report {
        Kind kind = Kind::Row;
        OUTWINSTRUCT row;
        bool flush = false;
    };

    static Report Message(Kind kind, const wxString& text, int64_t value);
    void Keep(Report report);
    // Puts a row for the result store into `found`, as the result writer
    // would place it; false when it cannot be placed there.
    bool KeepRecord(const wxString& path, const wxString& text, const wxArrayInt& columns, uint32_t flags, bool flush);
    // Ends the matching line whose text was just stored in `found`, with its
    // columns.
    void KeepLine(std::span<const int> columns);
    // Whether what the file reported takes more than the limit.
    bool OverLimit() const;

    std::function<bool()> m_stopped;
    const std::size_t m_byteLimit;
    std::size_t m_bytes = 0;
    bool m_overflowed = false;
    std::vector<Report> m_reports;
    const wxString* m_recordsPath = nullptr;
    bool m_entryOpened = false;  // the first row of the path opens its entry
};
