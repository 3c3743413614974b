/*
 * Decides whether a file or folder that a back end met is a result. Prepare turns the criteria
 * into masks, split folder paths and a pattern; Rejects then sends each item through the file
 * rules or the folder rules, which share the date, root, ignored-folder, hidden and name tests. A
 * rule can only refuse, so an item is a result when none of them does. Prepare has to finish
 * before the first Rejects, as the tests read its compiled members without a lock.
 */
#include "search/SearchItemTest.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "search/BrindleRegex.h"
#include "search/PathComponents.h"
#include "search/SearchResultItem.h"
#include "search/UnixRegex.h"

namespace qor {

namespace {

const wxUniChar kSeparator = wxFileName::GetPathSeparator();

constexpr std::uint64_t kAttrReadOnly = 0x1;
constexpr std::uint64_t kAttrHidden = 0x2;
constexpr std::uint64_t kAttrSystem = 0x4;
constexpr std::uint64_t kAttrDirectory = 0x10;
constexpr std::uint64_t kAttrArchive = 0x20;

bool IsFileKind(std::int32_t kind)
{
    return kind == IK_LOCAL_FILE || kind == IK_REMOTE_FILE;
}

// The folder that holds the item, read from its full path only by the rules
// that need it.
wxString ParentFolder(const SearchResultItem& item)
{
    const wxString fullPath = item.GetFullPath();
    const size_t slash = fullPath.find_last_of(kSeparator);
    if (slash == wxString::npos)
        return wxString();
    // With "/" as separator, "/a" has its only one at position 0; the root is returned then, not
    // an empty text.
    return slash == 0 ? wxString(kSeparator) : fullPath.substr(0, slash);
}

bool IsHiddenName(const wxString& name)
{
    return name.StartsWith(".") && name != "." && name != "..";
}

void CompileMasks(const wxArrayString& masks, FileMaskList& list)
{
    list.Clear();
    for (wxString mask : masks) {
        // "*.TXT" becomes "txt", the form that RejectsExtension compares with a lower-cased
        // extension that has no dot.
        mask.MakeLower();
        if (mask.StartsWith("*."))
            mask.erase(0, 2);
        list.AddMask(mask);
    }
}

}  // namespace

SearchItemTest::SearchItemTest() = default;
SearchItemTest::~SearchItemTest() = default;

wxString SearchItemTest::Prepare(const SearchCriteria& criteria)
{
    Criteria = criteria;
    FileMaskFilter.Clear();
    IgnoreMaskFilter.Clear();
    if (Has(SCF_FILE_MASKS))
        CompileMasks(Criteria.FileMasks, FileMaskFilter);
    if (Has(SCF_IGNORED_MASKS))
        CompileMasks(Criteria.IgnoredFileMasks, IgnoreMaskFilter);
    IgnoredFolderParts.clear();
    for (const wxString& folder : Criteria.IgnoredFolders) {
        PathComponents parts;
        parts.SetPath(WithoutTrailingSeparator(folder));
        IgnoredFolderParts.push_back(parts);
    }
    m_lowerText = Criteria.SearchText.Lower();
    // Both engines are dropped before one is built, so a second Prepare with another syntax cannot
    // leave an old pattern behind for RegexMatches.
    m_perlPattern.reset();
    m_ownPattern.reset();
    m_patternInvalid = false;
    if (Has(SCF_REGEX) && (Criteria.RegexSyntax == RX_UNIX || Criteria.RegexSyntax == RX_EDITOR)) {
        if (Criteria.RegexSyntax == RX_UNIX)
            m_ownPattern = std::make_unique<UnixRegex>();
        else
            m_ownPattern = std::make_unique<BrindleRegex>();
        m_ownPattern->SetPattern(Criteria.SearchText);
    }
    if (Has(SCF_REGEX) && Criteria.RegexSyntax == RX_PERL) {
        wxString pattern = Criteria.SearchText;
        // "cat" becomes "\bcat\b", which finds "my cat.txt" but not "concat.txt".
        if (Has(SCF_WHOLE_WORD))
            pattern = "\\b" + pattern + "\\b";
        // Case is ignored by the expression's own flag: lower-casing the
        // pattern would change what it means ("\D" is not "\d").
        boost::regex::flag_type flags = boost::regex::perl;
        if (!Has(SCF_MATCH_CASE))
            flags |= boost::regex::icase;
        try {
            m_perlPattern.emplace(pattern.ToStdWstring(), flags);
        } catch (const boost::regex_error& error) {
            // The flag makes RegexMatches return before it would dereference the empty
            // m_perlPattern.
            m_patternInvalid = true;
            return wxString::Format(_("The search text is not a valid regular expression: %s"), error.what());
        }
    }
    return wxString();
}

bool SearchItemTest::Rejects(const SearchResultItem& item) const
{
    if (Has(SCF_INCLUDE_FILES) && IsFileKind(item.Kind))
        return RejectsFile(item);
    return RejectsFolder(item);
}

bool SearchItemTest::RejectsFile(const SearchResultItem& item) const
{
    // An item whose kind says file but whose attributes say directory is refused here as well.
    if (!Has(SCF_NAME_SEARCH) || (item.Attributes & kAttrDirectory) != 0)
        return true;
    if (Has(SCF_MIN_SIZE) && item.Size < Criteria.MinSize)
        return true;
    if (Has(SCF_MAX_SIZE) && item.Size > Criteria.MaxSize)
        return true;
    if (RejectsByAttributesOrDates(item))
        return true;
    if (!Has(SCF_SUBFOLDERS) && RejectsOutsideRoot(item))
        return true;
    if (RejectsExtension(item.GetExtension()))
        return true;
    // Without subfolders the root test above has already refused everything below the root, so the
    // costlier folder comparison is left out.
    if (Has(SCF_IGNORED_FOLDERS) && Has(SCF_SUBFOLDERS) && RejectsIgnoredFolder(item))
        return true;
    if (Has(SCF_SKIP_HIDDEN) && RejectsHidden(item))
        return true;
    // The whole-word flag lets the stem or the extension match alone: for "report.txt" both
    // "report" and "txt" are hits.
    if (Has(SCF_WHOLE_WORD))
        return !NameMatches(ComparedName(item)) && !NameMatches(item.GetExtension());
    return !NameMatches(item.GetName());
}

bool SearchItemTest::RejectsFileName(const wxString& name) const
{
    // The answer must hold for whatever status the file has, so only rules that need nothing but
    // the name may be used here.
    if (!Has(SCF_NAME_SEARCH))
        return true;
    // The extension as the item gets it from its name.
    return RejectsExtension(ExtensionOf(name));
}

bool SearchItemTest::RejectsExtension(const wxString& extension) const
{
    const wxString lower = extension.Lower();
    // An ignored mask wins over a wanted one: "txt" in both lists is rejected. A list that
    // compiled to nothing restricts nothing.
    return (Has(SCF_IGNORED_MASKS) && !IgnoreMaskFilter.IsEmpty() && IgnoreMaskFilter.Matches(lower)) ||
           (Has(SCF_FILE_MASKS) && !FileMaskFilter.IsEmpty() && !FileMaskFilter.Matches(lower));
}

bool SearchItemTest::RejectsFolder(const SearchResultItem& item) const
{
    if (!Has(SCF_NAME_SEARCH))
        return true;
    const bool remoteFolder = item.Kind == IK_REMOTE_FOLDER;
    // Size, attribute, date and hidden rules are not applied to remote folders; root,
    // ignored-folder and name rules still are.
    if (!remoteFolder) {
        // A folder has no size.
        if (Has(SCF_MIN_SIZE) || Has(SCF_MAX_SIZE))
            return true;
        if (RejectsByAttributesOrDates(item))
            return true;
    }
    if (!Has(SCF_SUBFOLDERS)) {
        if (remoteFolder ? item.GetFullPath() != item.GetFolder() : RejectsOutsideRoot(item))
            return true;
    }
    if (Has(SCF_IGNORED_FOLDERS) && Has(SCF_SUBFOLDERS) && RejectsIgnoredFolder(item))
        return true;
    if (!remoteFolder && Has(SCF_SKIP_HIDDEN) && RejectsHidden(item))
        return true;
    return !NameMatches(ComparedName(item));
}

bool SearchItemTest::RejectsByAttributesOrDates(const SearchResultItem& item) const
{
    const std::uint64_t attributes = item.Attributes;
    // Each flag demands its attribute, and together they all must be set: with read-only and
    // hidden asked for, an item with attributes 0x1 is refused because 0x2 is missing.
    if ((Has(SCF_ATTR_ARCHIVE) && (attributes & kAttrArchive) == 0) ||
        (Has(SCF_ATTR_READONLY) && (attributes & kAttrReadOnly) == 0) ||
        (Has(SCF_ATTR_HIDDEN) && (attributes & kAttrHidden) == 0) ||
        (Has(SCF_ATTR_SYSTEM) && (attributes & kAttrSystem) == 0))
        return true;
    // The invalid time is the smallest value: it fails every lower bound and
    // passes every upper one.
    const struct {
        std::uint64_t fromFlag, toFlag;
        SearchTime value, from, to;
    } ranges[] = {
        {SCF_CREATED_FROM, SCF_CREATED_TO, item.Created, Criteria.CreatedFrom, Criteria.CreatedTo},
        {SCF_MODIFIED_FROM, SCF_MODIFIED_TO, item.Modified, Criteria.ModifiedFrom, Criteria.ModifiedTo},
        {SCF_ACCESSED_FROM, SCF_ACCESSED_TO, item.Accessed, Criteria.AccessedFrom, Criteria.AccessedTo},
    };
    for (const auto& range : ranges) {
        // Both comparisons are strict, so a time equal to a bound is still inside the range.
        if ((Has(range.fromFlag) && range.value < range.from) || (Has(range.toFlag) && range.value > range.to))
            return true;
    }
    return false;
}

bool SearchItemTest::RejectsOutsideRoot(const SearchResultItem& item) const
{
    // Trailing separators are removed on both sides, as "/data/" and "/data" name the same folder;
    // "/data/sub" differs and puts the item outside.
    return WithoutTrailingSeparator(ParentFolder(item)) != WithoutTrailingSeparator(item.GetFolder());
}

bool SearchItemTest::RejectsIgnoredFolder(const SearchResultItem& item) const
{
    if (item.Kind == IK_REMOTE_FILE || item.Kind == IK_REMOTE_FOLDER)
        return IsIgnoredRemote(item.GetRemotePath());
    return IsIgnoredLocal(ParentFolder(item), item.GetFolder());
}

bool SearchItemTest::IsIgnoredLocal(const wxString& folder, const wxString& root) const
{
    const wxString rootText = WithoutTrailingSeparator(root);
    PathComponents folderParts, rootParts;
    folderParts.SetPath(WithoutTrailingSeparator(folder));
    rootParts.SetPath(rootText);
    for (const PathComponents& ignored : IgnoredFolderParts) {
        // An ignored folder that is itself the search root is passed over, or a search started
        // there would find nothing.
        if (ignored.PathText == rootText)
            continue;
        if (ignored.HasVolume) {
            // An entry with a volume counts only when it lies under the root and the item's folder
            // lies under it: with root C:\src, C:\src\out hides what is in C:\src\out\obj. It is
            // not tried as a bare name afterwards.
            if (rootParts.IsPrefixOf(ignored, false) && ignored.IsPrefixOf(folderParts, true))
                return true;
            continue;
        }
        std::vector<wxString> tail;
        if (PathComponents::TailBelow(folderParts, rootParts, tail)) {
            // An entry without a volume is compared with whole components below the root: "build"
            // hides root/x/build/y but not root/buildings. A component of the root's own path does
            // not count.
            for (const wxString& component : tail) {
                if (component == ignored.PathText)
                    return true;
            }
        }
    }
    return false;
}

bool SearchItemTest::IsIgnoredRemote(const wxString& remotePath) const
{
    wxString rest = remotePath;
    for (int i = 0; i < 2; ++i) {
        const size_t marker = rest.find("//");
        if (marker == wxString::npos)
            break;
        rest = rest.substr(marker + 2);
    }
    while (rest.StartsWith("/"))
        rest.erase(0, 1);
    // The '\0' switches off wxSplit's escape character, so a backslash in a remote name stays part
    // of the name.
    const wxArrayString parts = wxSplit(rest, '/', '\0');
    for (const wxString& part : parts) {
        for (const PathComponents& ignored : IgnoredFolderParts) {
            if (part == ignored.PathText)
                return true;
        }
    }
    return false;
}

bool SearchItemTest::RejectsHidden(const SearchResultItem& item) const
{
    if ((item.Attributes & kAttrHidden) != 0)
        return true;
    const wxString folder = ParentFolder(item);
    // The folder that holds the item, and every folder between it and the
    // search root: a back end that does not skip hidden folders itself (the
    // index) still keeps their contents out.
    const wxString root = WithoutTrailingSeparator(item.GetFolder());
    wxString path = WithoutTrailingSeparator(folder);
    // Climbs one folder per turn: with root "/data" and folder "/data/.git/x" it tests "x", then
    // ".git", and rejects. The climb ends at the root; for a folder that is not below the root
    // only its own name is tested.
    while (path.length() > 1) {
        const size_t slash = path.find_last_of(kSeparator);
        if (IsHiddenName(path.substr(slash == wxString::npos ? 0 : slash + 1)))
            return true;
        if (slash == wxString::npos || path == root || !path.StartsWith(root + kSeparator))
            break;
        path = slash == 0 ? wxString(kSeparator) : path.substr(0, slash);
    }
    return false;
}

bool SearchItemTest::NameMatches(const wxString& name) const
{
    if (Has(SCF_REGEX))
        return RegexMatches(name);
    const bool matchCase = Has(SCF_MATCH_CASE);
    const bool wholeWord = Has(SCF_WHOLE_WORD);
    // Plain text only has to occur in the name, and an empty text lets each name pass. Whole word
    // asks for equality with the full text instead, so "port" then no longer finds "report".
    if (!matchCase && !wholeWord && !Criteria.SearchText.empty() && !name.Lower().Contains(m_lowerText))
        return false;
    if (matchCase && !name.Contains(Criteria.SearchText))
        return false;
    if (wholeWord && (matchCase ? name != Criteria.SearchText : name.Lower() != m_lowerText))
        return false;
    return true;
}

bool SearchItemTest::RegexMatches(const wxString& name) const
{
    if (m_patternInvalid)
        return false;
    if (Criteria.RegexSyntax == RX_PERL) {
        try {
            // regex_search accepts a match anywhere in the name; a pattern that must cover the
            // whole name needs its own anchors.
            return boost::regex_search(name.ToStdWstring(), *m_perlPattern);
        } catch (const std::runtime_error&) {
            // The expression grew too complex for this name: no match.
            return false;
        }
    }
    if (m_ownPattern)
        return m_ownPattern->Match(name, Has(SCF_MATCH_CASE), Has(SCF_WHOLE_WORD));
    // Reached for a syntax that Prepare builds no engine for: the pattern then filters nothing.
    return true;
}

wxString SearchItemTest::ComparedName(const SearchResultItem& item) const
{
    const wxString name = item.GetName();
    if (Criteria.SearchText.Contains("."))
        return name;
    const wxString extension = item.GetExtension();
    // "archive.tar.gz" with extension "gz" keeps 14 - 2 - 1 = 11 characters, "archive.tar". The
    // EndsWith test keeps the cut from hitting a name that does not end in the stored extension.
    if (!extension.empty() && name.EndsWith("." + extension))
        return name.Left(name.length() - extension.length() - 1);
    return name;
}

}  // namespace qor
