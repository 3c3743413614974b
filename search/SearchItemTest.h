#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <boost/regex.hpp>
#include <wx/string.h>

#include "search/FileMaskList.h"
#include "search/PathComponents.h"
#include "search/SearchCriteria.h"

struct SearchResultItem;

namespace qor {

class RegularExpression;

// The per-item test of one file-name search: whether a file or folder that a
// back end met is a result. Everything the criteria need compiled (masks,
// ignored folders, the name's regular expression) is compiled once, by
// Prepare; Rejects then only reads, so one prepared test can serve a search
// thread while the next search prepares its own.
class SearchItemTest {
public:
    SearchItemTest();
    ~SearchItemTest();

    // Compiles the criteria. Returns a warning for the user when the search
    // text is not a valid regular expression (every item is then rejected),
    // else an empty text.
    wxString Prepare(const SearchCriteria& criteria);

    // True when `item` is not a result of the search.
    bool Rejects(const SearchResultItem& item) const;
    // True when Rejects would refuse any file of this name, whatever its
    // status: the walk then reads no status for it.
    bool RejectsFileName(const wxString& name) const;

    const SearchCriteria& GetCriteria() const { return Criteria; }

private:
    bool Has(std::uint64_t flag) const { return (Criteria.Flags & flag) != 0; }
    bool RejectsFile(const SearchResultItem& item) const;
    bool RejectsExtension(const wxString& extension) const;
    bool RejectsFolder(const SearchResultItem& item) const;
    bool RejectsByAttributesOrDates(const SearchResultItem& item) const;
    bool RejectsOutsideRoot(const SearchResultItem& item) const;
    bool RejectsIgnoredFolder(const SearchResultItem& item) const;
    bool RejectsHidden(const SearchResultItem& item) const;
    bool IsIgnoredLocal(const wxString& folder, const wxString& root) const;
    bool IsIgnoredRemote(const wxString& remotePath) const;
    // The name rules of the search text against one name.
    bool NameMatches(const wxString& name) const;
    bool RegexMatches(const wxString& name) const;
    // The name the plain and folder rules compare: the whole name when the
    // search text holds a ".", else the name without its extension.
    wxString ComparedName(const SearchResultItem& item) const;

    SearchCriteria Criteria;
    FileMaskList FileMaskFilter;
    FileMaskList IgnoreMaskFilter;
    std::vector<PathComponents> IgnoredFolderParts;
    wxString m_lowerText;
    std::optional<boost::wregex> m_perlPattern;
    // The editor- and Unix-syntax engine keeps its compiled table and its
    // match state between calls; only the search thread matches with it.
    std::unique_ptr<RegularExpression> m_ownPattern;
    bool m_patternInvalid = false;
};

}  // namespace qor
