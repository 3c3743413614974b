/*
 * Checks the free functions behind the explorer's entry commands: choosing a free name, judging a
 * typed one, trimming a path, picking what a drag carries, deleting for good and adding to the
 * find locations. Tests that touch the disk work on real files in a TempDir of their own, so none
 * leans on what another left behind. The purely textual checks run through tables of input and
 * expected result.
 */
#include "dialogs/explorer/EntryOperations.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/SearchLocationList.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;
namespace fs = std::filesystem;

TEST(EntryOperations, NewNamesSkipWhatExists)
{
    TempDir dir;
    wxString name = "untouched";
    // Without a parent folder there is nowhere to look: the result is empty and the name passed in
    // keeps its old value.
    EXPECT_EQ(MakeUniqueFolderName("", "New folder", name), "");
    EXPECT_EQ(name, "untouched");

    EXPECT_EQ(MakeUniqueFolderName(dir.WxPath(), "New folder", name), dir.WxPath() + "/New folder");
    EXPECT_EQ(name, "New folder");
    fs::create_directory(dir / "New folder");
    fs::create_directory(dir / "New folder0");
    // A file of that name does not take a folder name, nor the reverse.
    dir.WriteFile("New folder1", "");
    // The plain name is tried first, then the suffixes 0, 1 and so on. The plain name and 0 are
    // folders here, so 1 is the first one free. The slash at the end of the parent must not be
    // doubled in the result.
    EXPECT_EQ(MakeUniqueFolderName(dir.WxPath() + "/", "New folder", name), dir.WxPath() + "/New folder1");
    EXPECT_EQ(name, "New folder1");
    EXPECT_EQ(MakeUniqueFileName(dir.WxPath(), "New folder", name), dir.WxPath() + "/New folder");

    // After "New file100" the search gives up and returns that name.
    dir.WriteFile("New file", "");
    // With the plain name and 0 to 100 all taken, the returned name is taken too, so a caller
    // cannot read it as proof of a free one.
    for (int i = 0; i <= 100; ++i)
        dir.WriteFile("New file" + std::to_string(i), "");
    EXPECT_EQ(MakeUniqueFileName(dir.WxPath(), "New file", name), dir.WxPath() + "/New file100");
}

TEST(EntryOperations, TypedNamesStayInTheirFolder)
{
    const std::pair<const char*, bool> cases[] = {
        {"report.txt", true}, {"..data", true}, {"a..b", true}, {".hidden", true},
        {"", false},          {".", false},     {"..", false},  {"../escape", false},
        {"sub/name", false},  {"/etc/x", false},
    };
    for (const auto& [label, plain] : cases)
        EXPECT_EQ(IsPlainEntryName(label), plain) << label;
}

TEST(EntryOperations, OneTrailingSeparatorGoesButTheRootStays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"}, {"/home/", "/home"}, {"/home//", "/home/"}, {"/home", "/home"}, {"", ""},
    };
    for (const auto& [path, stripped] : cases)
        EXPECT_EQ(StripOneTrailingSeparator(path), stripped) << path;
}

TEST(EntryOperations, DragCarriesFoldersAndInFindFilesModeFiles)
{
    TempDir dir;
    fs::create_directory(dir / "sub");
    const wxString folder = wxString::FromUTF8(dir / "sub");
    const wxString file = wxString::FromUTF8(dir.WriteFile("f.txt", ""));
    const wxString missing = wxString::FromUTF8(dir / "gone");
    const wxArrayString paths = wxSplit(folder + "\n" + file + "\n" + missing, '\n');
    EXPECT_EQ(SelectDragPaths(paths, true), wxSplit(folder + "\n" + file, '\n'));
    EXPECT_EQ(SelectDragPaths(paths, false), wxArrayString(1, &folder));
}

TEST(EntryOperations, DeleteRemovesForGoodWithoutFollowingLinks)
{
    TempDir outside;
    const std::string kept = outside.WriteFile("kept.txt", "keep");
    TempDir dir;
    dir.WriteFile("tree/inner/file", "x");
    fs::create_symlink(outside.Path(), dir / "tree/link-to-outside");
    fs::create_symlink(kept, dir / "file-link");
    const std::string file = dir.WriteFile("plain", "x");

    wxString errors;
    const wxArrayString paths =
        wxSplit(wxString::FromUTF8(dir / "tree") + "\n" + wxString::FromUTF8(dir / "file-link") + "\n" +
                    wxString::FromUTF8(file),
                '\n');
    EXPECT_TRUE(DeletePathsPermanently(paths, errors));
    EXPECT_TRUE(errors.empty()) << errors;
    // symlink_status looks at the link itself; plain exists would follow it and miss a leftover
    // link whose target is lost.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tree")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "file-link")));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(olvex::test::ReadFile(kept), "keep");

    // A failure is reported, and the other paths still go.
    const std::string other = dir.WriteFile("other", "x");
    const wxString missing = wxString::FromUTF8(dir / "missing");
    // The missing path comes first, so the second one going shows that the deletion carries on
    // after an error.
    EXPECT_FALSE(DeletePathsPermanently(wxSplit(missing + "\n" + wxString::FromUTF8(other), '\n'), errors));
    EXPECT_TRUE(errors.StartsWith(missing + ": ")) << errors;
    EXPECT_FALSE(fs::exists(other));
}

TEST(EntryOperations, FindLocationsTakeOnlyWhatTheListAccepts)
{
    olvex::test::TestSettings settings;
    TempDir dir;
    SearchLocationList list;
    EXPECT_TRUE(AddToFindLocations(list, dir.WxPath()));
    EXPECT_FALSE(AddToFindLocations(list, wxString::FromUTF8(dir / "missing")));
    EXPECT_TRUE(AddToFindLocations(list, "/"));
    // The path added last stands first, and the refused one left no trace.
    EXPECT_EQ(list.GetPaths(), wxSplit("/\n" + dir.WxPath(), '\n'));
}

}  // namespace
