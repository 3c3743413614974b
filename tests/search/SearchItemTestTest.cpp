/*
 * Checks which items a prepared SearchItemTest lets through, rule by rule: names, expressions,
 * sizes, attributes, dates, masks, folders and hidden items. Criteria builds the rules on top of a
 * common set of flags, Item builds a record from a path alone, and Passes prepares a test and asks
 * for its verdict. No disk is read: the paths are plain text, so an item's kind, attributes and
 * times are just what the helper or the test sets.
 */
#include "search/SearchItemTest.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "search/PathComponents.h"
#include "search/SearchResultItem.h"

namespace {

using qor::SearchItemTest;

// Files, folders and subfolders are all allowed, so a rejection comes from the rule a test adds.
// Tests about subfolders clear that bit again.
constexpr std::uint64_t kBase = SCF_NAME_SEARCH | SCF_INCLUDE_FILES | SCF_INCLUDE_FOLDERS | SCF_SUBFOLDERS;

// `root` is the folder the search started from; the folder rules look at what lies between it and
// the item.
SearchResultItem Item(const wxString& fullPath, const wxString& root, std::int32_t kind = IK_LOCAL_FILE)
{
    SearchResultItem item;
    const wxString name = fullPath.AfterLast('/');
    item.SetName(name);
    // A leading dot leaves the extension unset, as for ".profile"; "a.txt.bak" gets "bak", the
    // part after the last dot.
    if (name.Contains(".") && !name.StartsWith("."))
        item.SetExtension(name.AfterLast('.'));
    item.SetFullPath(fullPath);
    item.SetPath(fullPath);
    item.SetFolder(root);
    item.Kind = kind;
    // Folders get the largest 64-bit value as their size, which lies above any maximum a test
    // sets. An item whose Kind is changed later keeps the size and attributes chosen here.
    item.Size = kind == IK_LOCAL_FILE ? 10 : ~std::uint64_t{0};
    item.Attributes = kind == IK_LOCAL_FOLDER ? 0x10 : 0x80;
    item.Created = item.Modified = item.Accessed = 1000000;
    return item;
}

SearchCriteria Criteria(std::uint64_t flags, const wxString& text = wxString())
{
    SearchCriteria criteria;
    criteria.Flags = kBase | flags;
    criteria.SearchText = text;
    return criteria;
}

// Each call prepares a fresh test, so nothing carries over from earlier criteria. An empty text
// from Prepare means the criteria were accepted; anything else fails the calling test.
bool Passes(const SearchCriteria& criteria, const SearchResultItem& item)
{
    SearchItemTest test;
    EXPECT_EQ(test.Prepare(criteria), wxString());
    return !test.Rejects(item);
}

TEST(SearchItemTest, NameRulesOfPlainText)
{
    // Plain text is found anywhere in the name, and empty text lets each name pass. A whole word
    // has to equal a complete part, so "report" fits "Report.doc" but not "MyReport.doc"; the full
    // name "report.doc" fits as well.
    struct Case {
        std::uint64_t flags;
        const char* text;
        const char* path;
        std::int32_t kind;
        bool passes;
    } cases[] = {
        {0, "rep", "/d/Report.doc", IK_LOCAL_FILE, true},
        {0, "xyz", "/d/Report.doc", IK_LOCAL_FILE, false},
        {0, "", "/d/Report.doc", IK_LOCAL_FILE, true},
        {SCF_MATCH_CASE, "rep", "/d/Report.doc", IK_LOCAL_FILE, false},
        {SCF_MATCH_CASE, "Rep", "/d/Report.doc", IK_LOCAL_FILE, true},
        // Whole word: the name without extension, or the extension alone.
        {SCF_WHOLE_WORD, "report", "/d/Report.doc", IK_LOCAL_FILE, true},
        {SCF_WHOLE_WORD, "report", "/d/MyReport.doc", IK_LOCAL_FILE, false},
        {SCF_WHOLE_WORD, "doc", "/d/Report.doc", IK_LOCAL_FILE, true},
        {SCF_WHOLE_WORD, "report", "/d/Report", IK_LOCAL_FOLDER, true},
        {SCF_WHOLE_WORD, "report.doc", "/d/Report.doc", IK_LOCAL_FILE, true},
        {SCF_WHOLE_WORD | SCF_MATCH_CASE, "report", "/d/Report.doc", IK_LOCAL_FILE, false},
        // A folder compares its name without extension unless the text has a dot.
        {0, "dir", "/d/my.dir", IK_LOCAL_FOLDER, false},
        {0, ".dir", "/d/my.dir", IK_LOCAL_FOLDER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.path);
        EXPECT_EQ(Passes(Criteria(c.flags, c.text), Item(c.path, "/d", c.kind)), c.passes);
    }
}

TEST(SearchItemTest, PerlExpressionsKeepTheirMeaningWhenCaseIsIgnored)
{
    const std::uint64_t perl = SCF_REGEX;
    auto criteria = [&](std::uint64_t flags, const char* text) {
        SearchCriteria c = Criteria(perl | flags, text);
        c.RegexSyntax = RX_PERL;
        return c;
    };
    // Lower-casing "\D" would turn it into "\d" and match the digits.
    EXPECT_FALSE(Passes(criteria(0, "^\\D+$"), Item("/d/123", "/d")));
    // The same pattern accepts letters, so the digits alone caused the rejection above.
    EXPECT_TRUE(Passes(criteria(0, "^\\D+$"), Item("/d/abc", "/d")));
    EXPECT_TRUE(Passes(criteria(0, "^REP"), Item("/d/report.doc", "/d")));
    EXPECT_FALSE(Passes(criteria(SCF_MATCH_CASE, "^REP"), Item("/d/report.doc", "/d")));
    // A whole word may stand anywhere in the name: "port" follows a space here, while in "report"
    // it continues a longer word.
    EXPECT_TRUE(Passes(criteria(SCF_WHOLE_WORD, "port"), Item("/d/my port.txt", "/d")));
    EXPECT_FALSE(Passes(criteria(SCF_WHOLE_WORD, "port"), Item("/d/report.txt", "/d")));

    SearchItemTest test;
    // A pattern that does not compile is reported as text, and the test then rejects even an item
    // whose name equals the pattern letter for letter.
    EXPECT_NE(test.Prepare(criteria(0, "a(b")), wxString());
    EXPECT_TRUE(test.Rejects(Item("/d/a(b", "/d")));
}

TEST(SearchItemTest, OwnEngineSyntaxesMatchTheName)
{
    struct Case {
        std::int32_t syntax;
        std::uint64_t flags;
        const char* pattern;
        const char* path;
        bool passes;
    } cases[] = {
        {RX_UNIX, 0, "^rep", "/d/Report.doc", true},
        {RX_UNIX, SCF_MATCH_CASE, "^rep", "/d/Report.doc", false},
        {RX_UNIX, 0, "q\\d", "/d/q1.txt", true},
        {RX_UNIX, 0, "q\\d", "/d/qx.txt", false},
        {RX_EDITOR, 0, "%rep*doc", "/d/Report.doc", true},
        {RX_EDITOR, 0, "%port", "/d/Report.doc", false},
        {RX_EDITOR, SCF_WHOLE_WORD, "port", "/d/my port.txt", true},
        {RX_EDITOR, SCF_WHOLE_WORD, "port", "/d/report.txt", false},
    };
    // In the editor syntax "%" ties the match to the start of the name, so "%port" misses
    // "Report.doc" although "port" is in it, and "*" spans the characters between "rep" and "doc".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.path);
        SearchCriteria criteria = Criteria(SCF_REGEX | c.flags, c.pattern);
        criteria.RegexSyntax = c.syntax;
        EXPECT_EQ(Passes(criteria, Item(c.path, "/d")), c.passes);
    }
}

TEST(SearchItemTest, SizesAttributesAndDates)
{
    SearchCriteria sizes = Criteria(SCF_MIN_SIZE | SCF_MAX_SIZE);
    // Both bounds are inclusive at the low end tested here: the helper's size of 10 passes a
    // minimum of 10, and 21 is the first size above the maximum.
    sizes.MinSize = 10;
    sizes.MaxSize = 20;
    SearchResultItem file = Item("/d/a.txt", "/d");
    EXPECT_TRUE(Passes(sizes, file));
    file.Size = 21;
    EXPECT_FALSE(Passes(sizes, file));
    // A folder has no size: a size bound rejects local folders, not remote ones.
    EXPECT_FALSE(Passes(sizes, Item("/d/f", "/d", IK_LOCAL_FOLDER)));
    // This folder carries the same huge size as the local one, so its kind alone makes the
    // difference.
    EXPECT_TRUE(Passes(sizes, Item("/d/f", "/d", IK_REMOTE_FOLDER)));

    // The kind still says file, but the directory attribute is enough to reject the item even with
    // no attribute rule set.
    SearchResultItem directory = Item("/d/a.txt", "/d");
    directory.Attributes = 0x10;
    EXPECT_FALSE(Passes(Criteria(0), directory));
    // The rule asks for the read-only attribute, which the helper's 0x80 does not include.
    EXPECT_FALSE(Passes(Criteria(SCF_ATTR_READONLY), Item("/d/a.txt", "/d")));

    SearchCriteria dates = Criteria(SCF_MODIFIED_FROM | SCF_MODIFIED_TO);
    dates.ModifiedFrom = 1000000;
    dates.ModifiedTo = 2000000;
    SearchResultItem dated = Item("/d/a.txt", "/d");
    EXPECT_TRUE(Passes(dates, dated));  // bounds are inclusive
    // One past the upper bound, the nearest value that has to fail.
    dated.Modified = 2000001;
    EXPECT_FALSE(Passes(dates, dated));
    // An unknown time lies before every bound.
    SearchCriteria from = Criteria(SCF_CREATED_FROM), to = Criteria(SCF_CREATED_TO);
    // Zero is a real bound here because the flags switch the rules on. The unknown time falls
    // below it, so it fails "from" and passes "to".
    from.CreatedFrom = to.CreatedTo = 0;
    dated.Created = kInvalidTime;
    EXPECT_FALSE(Passes(from, dated));
    EXPECT_TRUE(Passes(to, dated));
}

TEST(SearchItemTest, MasksCompareTheExtension)
{
    SearchCriteria masks = Criteria(SCF_FILE_MASKS);
    // Starts from an empty list, so the masks added below are the only ones that count.
    masks.FileMasks = wxArrayString();
    masks.FileMasks.push_back("*.txt");
    masks.FileMasks.push_back("*.log");
    // Masks ignore case, and only the last extension counts: "a.txt.bak" is a "bak" file and fits
    // neither mask.
    EXPECT_TRUE(Passes(masks, Item("/d/a.TXT", "/d")));
    EXPECT_FALSE(Passes(masks, Item("/d/a.txt.bak", "/d")));
    // One fitting mask is enough, so adding "*.*" lets the same file through.
    masks.FileMasks.push_back("*.*");
    EXPECT_TRUE(Passes(masks, Item("/d/a.txt.bak", "/d")));

    SearchCriteria ignored = Criteria(SCF_IGNORED_MASKS);
    ignored.IgnoredFileMasks.push_back("*.o");
    EXPECT_FALSE(Passes(ignored, Item("/d/a.o", "/d")));
    EXPECT_TRUE(Passes(ignored, Item("/d/a.c", "/d")));
}

// The walk reads a name's extension without the toolkit's path splitter, and
// must read it the same way: masks compare it.
TEST(SearchItemTest, ExtensionsAreReadAsTheToolkitReadsThem)
{
    // The list gathers the awkward forms: leading, trailing and doubled dots, dots alone, spaces
    // and letters outside ASCII.
    for (const char* name : {"a.b.c", "name.", ".profile", "..foo", "...", ".", "..", "noext", "a..b", ".a.b",
                             "x.tar.gz", "\xC3\xBC.\xC3\x84", "a b.c d", ".hidden.", "-.x"}) {
        wxString expected;
        wxFileName::SplitPath(wxString::FromUTF8(name), nullptr, nullptr, &expected);
        EXPECT_EQ(qor::ExtensionOf(wxString::FromUTF8(name)), expected) << name;
    }
}

TEST(SearchItemTest, FoldersBelowTheRoot)
{
    SearchCriteria obj = Criteria(SCF_IGNORED_FOLDERS);
    obj.IgnoredFolders.push_back("obj");
    // The ignored folder is neither the item's direct parent nor directly below the root, so each
    // level between them has to be compared.
    EXPECT_FALSE(Passes(obj, Item("/src/app/obj/x/a.c", "/src")));
    EXPECT_TRUE(Passes(obj, Item("/src/a.c", "/src")));
    // Only the folders that hold the item count, not its own name.
    EXPECT_TRUE(Passes(obj, Item("/src/app/obj", "/src", IK_LOCAL_FOLDER)));
    // Without subfolders the ignored folders do not apply.
    obj.Flags &= ~std::uint64_t{SCF_SUBFOLDERS};
    EXPECT_TRUE(Passes(obj, Item("/src/obj/a.c", "/src/obj/")));

    SearchCriteria full = Criteria(SCF_IGNORED_FOLDERS);
    // An entry with a slash is a whole path rather than a single name, and a trailing slash makes
    // no difference. The root contains each item found, so honouring it would empty the search.
    full.IgnoredFolders.push_back("/src/");
    full.IgnoredFolders.push_back("/src/app/gen");
    EXPECT_TRUE(Passes(full, Item("/src/app/a.c", "/src")));  // the root itself never applies
    EXPECT_FALSE(Passes(full, Item("/src/app/gen/a.c", "/src")));

    SearchCriteria remote = Criteria(SCF_IGNORED_FOLDERS);
    remote.IgnoredFolders.push_back("cache");
    // Only the remote path contains "cache", so the rejection shows that a remote file is judged
    // by its remote folders and not by its local copy. The doubled slash after the host does not
    // disturb this.
    SearchResultItem remoteFile = Item("/local/copy/a.c", "ftp://host/");
    remoteFile.Kind = IK_REMOTE_FILE;
    remoteFile.SetRemotePath("ftp://host//pub/cache/a.c");
    EXPECT_FALSE(Passes(remote, remoteFile));

    const SearchCriteria flat = Criteria(0) ;
    SearchCriteria noSub = flat;
    noSub.Flags &= ~std::uint64_t{SCF_SUBFOLDERS};
    // With subfolders off, an item passes only directly in the root, whether or not the root ends
    // in a slash.
    EXPECT_FALSE(Passes(noSub, Item("/src/app/a.c", "/src")));
    EXPECT_TRUE(Passes(noSub, Item("/src/a.c", "/src/")));
}

TEST(SearchItemTest, HiddenItemsAndTheirContents)
{
    const SearchCriteria skip = Criteria(SCF_SKIP_HIDDEN);
    SearchResultItem hidden = Item("/d/.profile", "/d");
    hidden.Attributes = 0x2;
    EXPECT_FALSE(Passes(skip, hidden));
    // These files are not hidden themselves; a dot folder above them is, either as parent or
    // further up.
    EXPECT_FALSE(Passes(skip, Item("/d/.git/a.txt", "/d")));
    EXPECT_FALSE(Passes(skip, Item("/d/.git/objects/a.txt", "/d")));
    EXPECT_TRUE(Passes(skip, Item("/d/src/a.txt", "/d")));
    EXPECT_TRUE(Passes(Criteria(0), Item("/d/.git/a.txt", "/d")));
}

}  // namespace
