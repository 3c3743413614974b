/*
 * Holds the remote list's logic apart from its window: column widths, sort keys, name filter,
 * visible entries and texts. A filter text is turned into an expression once, when
 * RemoteNameFilter is built, and VisibleRemoteItems then sorts the entries and applies it. The
 * returned pointers lead into the caller's deque, which must outlive them.
 */
#include "netui/RemoteListModel.h"

#include <algorithm>
#include <stdexcept>

#include <boost/regex.hpp>
#include <wx/filename.h>
#include <wx/intl.h>

#include "accounts/RemoteItemOrder.h"

std::array<int, 4> RemoteColumnWidths(int width)
{
    // A width of 900 gives a unit of 600 / 9 = 66 and columns of 300, 132, 264 and 198. Rounding
    // down leaves up to 8 pixels unused.
    const int unit = (width - width / 3) / 9;
    return {width / 3, 2 * unit, 4 * unit, 3 * unit};
}

int NextRemoteSortKey(int sortKey, int column)
{
    // A second click on column 1 turns key 1 into 5; a third finds 5 unequal to 1 and goes back to
    // 1.
    return column == sortKey ? sortKey + 4 : column;
}

wxString RemoteSizeText(int64_t size)
{
    // Negative sizes end here as well, so the unsigned conversion below only sees values from 1024
    // up.
    if (size <= 1023)
        return wxString::Format(_("%lld bytes"), static_cast<long long>(size));
    return wxFileName::GetHumanReadableSize(wxULongLong(static_cast<unsigned long long>(size)), _("Not available"), 1,
                                            wxSIZE_CONV_TRADITIONAL);
}

struct RemoteNameFilter::Expression {
    boost::regex regex;
};

namespace {

// The expression text a filter compiles, empty when it filters nothing.
std::string FilterExpression(const wxString& text)
{
    if (text.empty())
        return std::string();
    // A leading star alone is no valid expression, so "*.txt" becomes ".*.txt". Both "*" and "*.*"
    // turn into expressions that match everything and count as no filter.
    const wxString expression = text.StartsWith("*") ? "." + text : text;
    if (expression == ".*" || expression == ".*.*")
        return std::string();
    return expression.utf8_string();
}

}  // namespace

RemoteNameFilter::RemoteNameFilter(const wxString& text)
{
    const std::string expression = FilterExpression(text);
    if (expression.empty())
        return;
    // An expression that does not compile leaves the filter without one, and Matches then accepts
    // every name.
    try {
        m_expression = std::make_unique<Expression>(Expression{boost::regex(expression, boost::regex::perl)});
    } catch (const std::exception&) {
        m_expression.reset();
    }
}

// Defined here because destroying the expression needs its complete type.
RemoteNameFilter::~RemoteNameFilter() = default;

bool RemoteNameFilter::Matches(const wxString& name) const
{
    if (!m_expression)
        return true;
    const std::string bytes = name.utf8_string();
    // Searches anywhere in the name, so "txt" also finds "txt.old". Name and expression are both
    // UTF-8, and a dot stands for one byte, not one character.
    return boost::regex_search(bytes, m_expression->regex);
}

// False only for a text that needs an expression and does not compile.
bool IsUsableLocalFilter(const wxString& text)
{
    if (FilterExpression(text).empty())
        return true;
    return RemoteNameFilter(text).IsActive();
}

std::vector<qor::NetFileItem*> VisibleRemoteItems(std::deque<qor::NetFileItem>& items, int sortKey,
                                                  bool hideFolders, const RemoteNameFilter& filter, bool* filterFailed)
{
    // The entries stay where they are (rows point at them); their order is
    // that of the pointers, which are cheap to move.
    std::vector<qor::NetFileItem*> sorted;
    sorted.reserve(items.size());
    for (qor::NetFileItem& item : items)
        sorted.push_back(&item);
    const RemoteItemLess less{sortKey};
    // Entries that compare equal keep their listing order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&less](const qor::NetFileItem* a, const qor::NetFileItem* b) { return less(*a, *b); });
    std::vector<qor::NetFileItem*> shown;
    shown.reserve(items.size());
    const auto collect = [&](bool filtered) {
        for (qor::NetFileItem* item : sorted) {
            // Directories bypass the name filter and depend on `hideFolders` alone; links to
            // directories are filtered by name like files.
            if (item->Kind == qor::FileItemTypeDirectory) {
                if (!hideFolders)
                    shown.push_back(item);
            } else if (!filtered || filter.Matches(item->Name)) {
                shown.push_back(item);
            }
        }
    };
    if (filterFailed != nullptr)
        *filterFailed = false;
    try {
        collect(filter.IsActive());
    } catch (const std::runtime_error&) {
        // A name the expression cannot be searched in must not take the
        // window down: the listing is shown as it came.
        if (filterFailed != nullptr)
            *filterFailed = true;
        // Some entries may have been collected before the exception; without clearing, they would
        // appear twice.
        shown.clear();
        collect(false);
    }
    return shown;
}

// The loop ends only when `taken` refuses a name, so `numbered` must give a different one for each
// number.
wxString ProposeNewName(const wxString& base, const wxString& numbered,
                        const std::function<bool(const wxString&)>& taken)
{
    wxString name = base;
    for (int number = 1; taken(name); ++number)
        name = wxString::Format(numbered, number);
    return name;
}

wxString DeleteQuestion(const std::vector<qor::NetFileItem>& items)
{
    wxString text = items.size() == 1 ? _("Are you sure you want to delete this item:\n\n")
                                      : _("Are you sure you want to delete these items:\n\n");
    for (const qor::NetFileItem& item : items)
        text << "    " << item.Name << "\n";
    return text;
}

bool TransferPercent(double total, double done, int& percent)
{
    // Written as negations so that NaN fails too; `percent` is then left untouched. 50 of 200
    // gives 25.
    if (!(total > 0) || !(done >= 0))
        return false;
    percent = static_cast<int>(done * 100 / total);
    return true;
}

wxString TransferProgressText(const wxString& format, int percent, double done, double total)
{
    const auto size = [](double bytes) {
        // Going through int64_t first keeps a negative value's conversion defined, which a direct
        // cast to unsigned would not.
        return wxFileName::GetHumanReadableSize(wxULongLong(static_cast<unsigned long long>(static_cast<int64_t>(bytes))),
                                                _("Not available"), 1, wxSIZE_CONV_TRADITIONAL);
    };
    return wxString::Format(format, percent) + size(done) + " / " + size(total);
}
