#pragma once

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

// Decides whether a file found by a find-in-files search is scanned at all:
// the date, size and attribute filters of the file-filters dialog. Loaded
// when a search starts; rejected files are skipped without a message.
class ovFWFilters {
public:
    // The filter settings as the file-filters dialog stores them (section
    // "Find What").
    struct Settings {
        bool dateFilter = false;    // "FWDateFilterCheck"
        bool sizeFilter = false;    // "FWSizeFilterCheck"
        bool minSize = false;       // "FWMinSizeCheck"
        bool maxSize = false;       // "FWMaxSizeCheck"
        bool attrFilter = false;    // "FWAttrFilterCheck"
        bool readOnly = false;      // "FWRdAttrCheck"
        bool hidden = false;        // "FWHiddAttCheck"
        bool system = false;        // "FWSysAttrCheck"
        bool archive = false;       // "FWArchAttrCheck"
        int dateKind = 120;         // "FWDateSelCriteria": 0 creation, 1 modification, 2 access time
        int dateRangeKind = 120;    // "FWDateChkCriteria": 0 the last days, 1 between dates
        int lastDays = 0;           // "FWLastDaysCriteria"
        wxString firstDate;         // "FWMinDtpBeginValue", "%Y-%m-%d"
        wxString lastDate;          // "FWMaxDtpBeginValue", "%Y-%m-%d"
        wxString minSizeValue;      // "FWMinFileValue"
        wxString minSizeUnit;       // "FWMinFileType": the user-language text of B, KB, MB or GB
        wxString maxSizeValue;      // "FWMaxFileValue"
        wxString maxSizeUnit;       // "FWMaxFileType"
    };

    virtual ~ovFWFilters() = default;

    // Takes the three on-off switches of the date, size and attribute filters.
    void ReadEnabledFlags(const Settings& settings);
    // Takes every field; "the last days" count back from `now`'s day.
    void Load(const Settings& settings, const wxDateTime& now = wxDateTime::Now());

    // Whether the file passes every filter that is on.
    bool IsAccepted(const wxString& path) const;

    // A size limit in bytes from its number text and unit text; 0 when the
    // number is not one.
    static std::uint64_t SizeLimit(const wxString& value, const wxString& unit);

private:
    bool m_dateFilter = false;
    bool m_sizeFilter = false;
    bool m_minSizeOn = false;
    bool m_maxSizeOn = false;
    bool m_attrFilter = false;
    bool m_readOnly = false;
    bool m_hidden = false;
    bool m_system = false;
    bool m_archive = false;
    wxDateTime m_rangeStart;
    wxDateTime m_rangeEnd;
    std::uint64_t m_minSize = 0;
    std::uint64_t m_maxSize = 0;
    int m_dateKind = 120;
};
