#pragma once

// What the remote file windows draw without a widget: the widths of their
// list columns, the sort key a column click gives, the size texts, the local
// name filter, the names proposed for new entries and the questions asked.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "Net/NetFileItem.h"

// The name, size, date and type column widths of a list `width` pixels wide:
// a third for the name, the rest shared 2 : 4 : 3.
std::array<int, 4> RemoteColumnWidths(int width);

// Sort keys 0 to 3 sort by that column ascending, 4 to 7 descending: a click
// on the sorted column turns its order, a click on another sorts it ascending.
int NextRemoteSortKey(int sortKey, int column);

// "%lld bytes" up to 1023 bytes, the toolkit's 1024-based size text above.
wxString RemoteSizeText(int64_t size);

// The local name filter of a remote list: a case-sensitive Perl expression
// searched for in each name's UTF-8 bytes. A leading "*" is read as ".*";
// an empty text, ".*", ".*.*" and a text that does not compile filter nothing.
class RemoteNameFilter {
public:
    explicit RemoteNameFilter(const wxString& text);
    ~RemoteNameFilter();
    RemoteNameFilter(const RemoteNameFilter&) = delete;
    RemoteNameFilter& operator=(const RemoteNameFilter&) = delete;

    bool IsActive() const { return m_expression != nullptr; }
    // Whether the expression occurs in `name`; true without a filter. The
    // expression engine throws std::runtime_error when a search grows too
    // complex (nested repeats over long names).
    bool Matches(const wxString& name) const;

private:
    struct Expression;
    std::unique_ptr<Expression> m_expression;
};

// Whether a typed or stored local filter may be kept: empty, or compiling as
// RemoteNameFilter reads it.
bool IsUsableLocalFilter(const wxString& text);

// The entries a list shows of `items`, sorted by `sortKey` (stable): folders unless `hideFolders`, other entries when `filter`
// matches their name. Should the filter throw on a name, every entry is
// shown as if there were no filter, and `filterFailed` is set.
std::vector<qor::NetFileItem*> VisibleRemoteItems(std::deque<qor::NetFileItem>& items, int sortKey,
                                                  bool hideFolders, const RemoteNameFilter& filter,
                                                  bool* filterFailed = nullptr);

// `base`, or `numbered` (a format with one %d) with 1, 2, ... when `taken`
// says the name is in use.
wxString ProposeNewName(const wxString& base, const wxString& numbered,
                        const std::function<bool(const wxString&)>& taken);

// The question before deleting `items`: singular for one, then each name on
// a line of its own after four blanks.
wxString DeleteQuestion(const std::vector<qor::NetFileItem>& items);

// The percentage of a transfer, false when the counts give none (no total,
// or a negative count), so that the gauge pulses.
bool TransferPercent(double total, double done, int& percent);
// "Downloading 25%  -  512 bytes / 2.0 KB".
wxString TransferProgressText(const wxString& format, int percent, double done, double total);
