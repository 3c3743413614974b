/*
 * Pins down the order of a remote listing and how a line of file names becomes entries. The order
 * tests build small listings with Item and pass them through Sorted, which returns just the names,
 * so a mismatch reads as a wrong name sequence. The parsing tests go through Parse, which reduces
 * the entries to the compared fields. The tests share no state, and the row kinds set in the order
 * tests also serve the lookup test at the end.
 */
#include "accounts/RemoteItemOrder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "accounts/FileNameEntry.h"

namespace {

qor::NetFileItem Item(const wxString& name, int kind, int64_t size = 0, const wxDateTime& modified = wxDateTime(),
                      const wxString& kindText = "File")
{
    qor::NetFileItem item;
    item.Name = name;
    item.Kind = kind;
    item.Size = size;
    item.Modified = modified;
    item.KindText = kindText;
    return item;
}

// Takes the list by value, so the caller's copy keeps its listing order and can be sorted again by
// another column. The sort must be stable: entries that compare equal are expected in listing
// order.
std::vector<wxString> Sorted(std::vector<qor::NetFileItem> items, int column)
{
    std::stable_sort(items.begin(), items.end(), RemoteItemLess{column});
    std::vector<wxString> names;
    for (const auto& item : items)
        names.push_back(item.Name);
    return names;
}

// The file would precede the folder by name, size, date and kind text alike (alpha before zeta, 1
// before 9), yet it comes last. Columns 4 to 7 reverse their key but not the rank of the kinds, so
// the same order holds for all eight.
TEST(CompareRemoteItems, KindComesFirstUnderEveryColumn)
{
    const std::vector<qor::NetFileItem> items = {
        Item("alpha", qor::FileItemTypeFile, 1, wxDateTime(1, wxDateTime::Jan, 2000), "a"),
        Item("zeta", qor::FileItemTypeDirectory, 9, wxDateTime(1, wxDateTime::Jan, 2030), "z"),
        Item("..", qor::FileItemTypeUpDir, 5),
        Item("link", qor::FileItemTypeLink, 0),
    };
    for (int column = 0; column <= 7; ++column)
        EXPECT_EQ(Sorted(items, column), (std::vector<wxString>{"..", "zeta", "link", "alpha"})) << column;
}

// Columns 0 to 3 sort ascending by name, size, date and kind text, and 4 to 7 descending by the
// same keys. Size -1 and an unset date come first ascending and last descending. Names ignore
// case, or "C" would lead column 0. Column 8 has no key and leaves the listing as it was.
TEST(CompareRemoteItems, ColumnsAscendingAndDescending)
{
    const wxDateTime early(1, wxDateTime::Jan, 2001);
    const wxDateTime late(1, wxDateTime::Jan, 2002);
    const std::vector<qor::NetFileItem> files = {
        Item("b", qor::FileItemTypeFile, 30, late, "text"),
        Item("C", qor::FileItemTypeFile, -1, wxDateTime(), "Image"),
        Item("a", qor::FileItemTypeFile, 20, early, "zip"),
    };
    const struct {
        int column;
        std::vector<wxString> order;
    } cases[] = {
        {0, {"a", "b", "C"}}, {1, {"C", "a", "b"}}, {2, {"C", "a", "b"}}, {3, {"C", "b", "a"}},
        {4, {"C", "b", "a"}}, {5, {"b", "a", "C"}}, {6, {"b", "a", "C"}}, {7, {"a", "b", "C"}},
        {8, {"b", "C", "a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sorted(files, c.column), c.order) << c.column;
}

TEST(CompareRemoteItems, EqualEntriesKeepTheirListingOrder)
{
    const std::vector<qor::NetFileItem> items = {Item("README", qor::FileItemTypeFile),
                                                  Item("read.ME", qor::FileItemTypeFile),
                                                  Item("Read.me", qor::FileItemTypeFile)};
    EXPECT_EQ(Sorted(items, 0), (std::vector<wxString>{"read.ME", "Read.me", "README"}));
    EXPECT_EQ(Sorted(items, 4), (std::vector<wxString>{"README", "read.ME", "Read.me"}));
    EXPECT_EQ(Sorted(items, 1), (std::vector<wxString>{"README", "read.ME", "Read.me"}));
    // False both ways means the two names are equal when case is ignored, which leaves their order
    // to the stable sort.
    EXPECT_FALSE(CompareRemoteItems(items[1], items[2], 0));
    EXPECT_FALSE(CompareRemoteItems(items[2], items[1], 0));
}

struct Parsed {
    wxString folder;
    wxString name;
    int kind;
    bool operator==(const Parsed&) const = default;
};

// With no row lookup, entries come out as plain files. The account id is checked here for each
// entry, so it need not be part of Parsed.
std::vector<Parsed> Parse(ServerType type, const wxString& text, const RemoteRowLookup& rows = nullptr)
{
    std::vector<qor::NetFileItem> output;
    ParseFileNameEntry(type, "{id}", "/home", text, rows, output);
    std::vector<Parsed> parsed;
    for (const auto& item : output) {
        EXPECT_EQ(item.AccountId, "{id}");
        parsed.push_back({item.Folder, item.Name, item.Kind});
    }
    return parsed;
}

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of Parsed;
// without it a failure would print raw bytes.
void PrintTo(const Parsed& p, std::ostream* out) { *out << p.folder << " | " << p.name << " | " << p.kind; }

TEST(ParseFileNameEntry, NamesFolderAndKind)
{
    const int file = qor::FileItemTypeFile;
    // An empty pair of quotes yields no entry, while an unclosed quote or unquoted rest becomes a
    // name with its leading blank kept. MVS does not split at a slash.
    const struct {
        ServerType type;
        const char* text;
        std::vector<Parsed> entries;
    } cases[] = {
        {ServerTypeUNIX, "a.txt", {{"/home", "a.txt", file}}},
        {ServerTypeUNIX, "sub/a.txt", {{"/home/sub", "a.txt", file}}},
        {ServerTypeUNIX, "../a.txt", {{"/", "a.txt", file}}},
        {ServerTypeUNIX, "/etc/hosts", {{"/etc", "hosts", file}}},
        {ServerTypeAuto, "\"x/../y\"", {{"/home", "y", file}}},
        {ServerTypeUNIX, "\"a\" \"b c\"", {{"/home", "a", file}, {"/home", "b c", file}}},
        {ServerTypeUNIX, "\"a\" \"b\" ", {{"/home", "a", file}, {"/home", "b", file}}},
        {ServerTypeUNIX, "\"a\"\"\"", {{"/home", "a", file}}},
        {ServerTypeUNIX, "\"a\" \"b", {{"/home", "a", file}, {"/home", " \"b", file}}},
        {ServerTypeUNIX, "\"a\" c", {{"/home", "a", file}, {"/home", " c", file}}},
        {ServerTypeUNIX, " ", {{"/home", " ", file}}},
        {ServerTypeUNIX, "", {}},
        {ServerTypeMVS, "sub/a.txt", {{"/home", "sub/a.txt", file}}},
        {ServerTypeBS2000, "$U:A.B", {{"$U:A", "B", file}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.type, c.text), c.entries) << c.text;
}

TEST(ParseFileNameEntry, TakesTheKindOfTheRowThatShowsTheName)
{
    const qor::NetFileItem folder = Item("docs", qor::FileItemTypeDirectory);
    // The lookup matches case exactly, so "Docs" finds no row and falls back to a file. It hands
    // out a pointer to the local folder, which must outlive the call.
    const RemoteRowLookup rows = [&folder](const wxString& name) {
        return name == "docs" ? &folder : nullptr;
    };
    EXPECT_EQ(Parse(ServerTypeUNIX, "\"docs\" \"Docs\"", rows),
              (std::vector<Parsed>{{"/home", "docs", qor::FileItemTypeDirectory},
                                   {"/home", "Docs", qor::FileItemTypeFile}}));
}

}  // namespace
