/*
 * Turns the dialog's texts and switches into byte limits and a time range once, then tests one
 * path after another against them. Load has to come before IsAccepted, which only reads the fields
 * Load filled. The tests run in the order date, size, attributes, and the first one failed settles
 * the answer, so a file's status is asked for only by a filter that is on.
 */
#include "FindWhat/ovFWFilters.h"

#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

#include <wx/intl.h>

#include "platform/FileAttributes.h"
#include "platform/FileNameConversion.h"

namespace {

// A date in the form "%Y-%m-%d" at 00:00 local time; invalid unless the whole
// text is such a date.
wxDateTime ParseDay(const wxString& text)
{
    wxDateTime date;
    wxString::const_iterator end;
    // Text left over after the day fails too: "2024-01-31x" parses up to the x, so end stops short
    // of the text's end.
    if (!date.ParseFormat(text, "%Y-%m-%d", wxDateTime::Today(), &end) || end != text.end())
        return wxDateTime();
    return date.ResetTime();
}

wxDateTime FromTimestamp(const statx_timestamp& stamp)
{
    // Nanoseconds are cut to whole milliseconds, so a stamp within a day's last millisecond equals
    // 23:59:59.999 and still lies in a range that ends there.
    return wxDateTime(wxLongLong(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000);
}

// The file's creation, modification or access time (date kind 0, 1 or 2);
// invalid when it cannot be read. Where the file system keeps no creation
// time, the modification time stands for it.
wxDateTime FileTime(const wxString& path, int kind)
{
    struct statx st {};
    if (::statx(AT_FDCWD, platform::NativeName(path), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return wxDateTime();
    switch (kind) {
    case 0: return FromTimestamp((st.stx_mask & STATX_BTIME) != 0 ? st.stx_btime : st.stx_mtime);
    case 1: return FromTimestamp(st.stx_mtime);
    default: return FromTimestamp(st.stx_atime);
    }
}

// An unreadable file counts as the largest size there is: it passes a minimum and fails a maximum
// below that value.
std::uint64_t FileSize(const wxString& path)
{
    struct stat st {};
    if (::stat(platform::NativeName(path), &st) != 0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

std::uint64_t ovFWFilters::SizeLimit(const wxString& value, const wxString& unit)
{
    double number = 0;
    if (!value.ToCDouble(&number) || !std::isfinite(number) || number <= 0)
        return 0;
    double scale = 1;
    // A text that matches none of the three translated units counts as bytes; 1.5 with the text
    // for KB gives 1536.
    if (unit == wxGetTranslation("KB"))
        scale = 1024.0;
    else if (unit == wxGetTranslation("MB"))
        scale = 1024.0 * 1024.0;
    else if (unit == wxGetTranslation("GB"))
        scale = 1024.0 * 1024.0 * 1024.0;
    const double bytes = number * scale;
    // As a double the constant is 2^64; converting a number that large to the integer would be
    // undefined.
    if (bytes >= 18446744073709551615.0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(bytes);
}

void ovFWFilters::ReadEnabledFlags(const Settings& settings)
{
    m_dateFilter = settings.dateFilter;
    m_sizeFilter = settings.sizeFilter;
    m_attrFilter = settings.attrFilter;
}

void ovFWFilters::Load(const Settings& settings, const wxDateTime& now)
{
    ReadEnabledFlags(settings);
    m_minSizeOn = settings.minSize;
    m_maxSizeOn = settings.maxSize;
    m_readOnly = settings.readOnly;
    m_hidden = settings.hidden;
    m_system = settings.system;
    m_archive = settings.archive;
    m_dateKind = settings.dateKind;
    m_minSize = SizeLimit(settings.minSizeValue, settings.minSizeUnit);
    m_maxSize = SizeLimit(settings.maxSizeValue, settings.maxSizeUnit);
    // An earlier search's range never carries over.
    m_rangeStart = m_rangeEnd = wxDateTime();
    if (!m_dateFilter)
        return;
    const wxTimeSpan lastMillisecond(23, 59, 59, 999);
    if (settings.dateRangeKind == 0) {
        // With now on 15 March and lastDays 2, the range runs from 13 March 00:00 to 15 March
        // 23:59:59.999; 0 leaves today alone.
        const wxDateTime today = wxDateTime(now).ResetTime();
        m_rangeStart = today - wxTimeSpan::Hours(24L * settings.lastDays);
        m_rangeEnd = today + lastMillisecond;
    } else if (settings.dateRangeKind == 1) {
        // A day that does not parse leaves its side of the range open.
        m_rangeStart = ParseDay(settings.firstDate);
        m_rangeEnd = ParseDay(settings.lastDate);
        if (m_rangeEnd.IsValid())
            m_rangeEnd += lastMillisecond;
    }
}

bool ovFWFilters::IsAccepted(const wxString& path) const
{
    // A bound that was never set tests nothing: a filter left without dates
    // must not hide every file.
    if (m_dateFilter && m_dateKind >= 0 && m_dateKind <= 2 && (m_rangeStart.IsValid() || m_rangeEnd.IsValid())) {
        const wxDateTime time = FileTime(path, m_dateKind);
        if (!time.IsValid())
            return false;
        if ((m_rangeStart.IsValid() && time < m_rangeStart) || (m_rangeEnd.IsValid() && time > m_rangeEnd))
            return false;
    }
    if (m_sizeFilter) {
        const std::uint64_t size = FileSize(path);
        if ((m_minSizeOn && size < m_minSize) || (m_maxSizeOn && size > m_maxSize))
            return false;
    }
    if (!m_attrFilter)
        return true;
    const std::uint32_t word = platform::GetFileAttributeWord(path);
    // Unreadable attributes count as none set, so a required one rejects the file.
    const std::uint32_t attributes = word == platform::INVALID_FILE_ATTRIBUTES ? 0 : word;
    const struct {
        bool required;
        std::uint32_t bit;
    } tests[] = {{m_readOnly, 0x1}, {m_hidden, 0x2}, {m_system, 0x4}, {m_archive, 0x20}};
    for (const auto& test : tests)
        if (test.required && (attributes & test.bit) == 0)
            return false;
    return true;
}
