#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/WalkAheadLister.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

// One folder as the walk sees it: its files' names and the subfolders it
// enters, each in the order the folder lists them.
struct Seen {
    std::string folder;
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
};

// The walk done by hand, listing each folder when it is entered: what the
// lister must hand over ahead, folder by folder.
void ListByHand(const std::string& folder, bool skipHidden, std::vector<Seen>& seen)
{
    Seen here{folder, {}, {}};
    DIR* dir = ::opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (skipHidden && name[0] == '.'))
            continue;
        const std::string path = folder + "/" + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            if (name != "ignored")
                here.subfolders.push_back(path);
        } else if (S_ISREG(status.st_mode) || (S_ISLNK(status.st_mode) &&
                                                (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)))) {
            here.files.push_back(name);
        }
    }
    ::closedir(dir);
    seen.push_back(here);
    for (const std::string& subfolder : here.subfolders)
        ListByHand(subfolder, skipHidden, seen);
}

// A tree whose listings are larger together than what the lister makes
// ahead (long names in several large folders, each more than a part), with
// hidden entries, a folder the walk does not enter, links to a file, to a
// folder and to nothing, and a FIFO: the listings come in the walk's order with exactly
// the files and subfolders the walk takes, hidden ones kept or not.
TEST(WalkAheadListerTest, ListingsComeInTheWalksOrderWithTheWalksEntries)
{
    TempDir dir;
    const std::string longName(120, 'n');
    for (const char* folder : {"a", "a/b", "a/b/c", "d"}) {
        for (int i = 0; i < 900; ++i)
            dir.WriteFile(std::string(folder) + "/" + longName + std::to_string(i), "x");
    }
    dir.WriteFile("a/.hidden", "x");
    dir.WriteFile(".hiddenfolder/file", "x");
    dir.WriteFile("ignored/file", "x");
    dir.WriteFile("e/f/g/file", "x");
    ASSERT_EQ(::symlink((dir / "a").c_str(), (dir / "d/folderlink").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "a/.hidden").c_str(), (dir / "d/filelink").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "d/danglinglink").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "e/fifo").c_str(), 0600), 0);

    for (const bool skipHidden : {false, true}) {
        std::vector<Seen> expected;
        ListByHand(dir.Path(), skipHidden, expected);
        WalkAheadLister lister(dir.WxPath(), true, skipHidden,
                               [](const wxString& folder) { return !folder.EndsWith("/ignored"); });
        std::size_t largestParts = 0;
        for (const Seen& folder : expected) {
            // A large folder comes in parts; only the last names subfolders.
            std::vector<std::string> files;
            std::vector<std::string> subfolders;
            std::size_t parts = 0;
            for (bool last = false; !last; ++parts) {
                const WalkAheadLister::Listing listing = lister.Take(wxString::FromUTF8(folder.folder));
                ASSERT_TRUE(listing.opened) << folder.folder;
                last = listing.last;
                for (const WalkAheadLister::Listing::Entry& entry : listing.entries)
                    files.emplace_back(listing.NameOf(entry));
                EXPECT_TRUE(last || listing.subfolders.empty()) << folder.folder;
                for (const wxString& subfolder : listing.subfolders)
                    subfolders.push_back(subfolder.utf8_string());
            }
            largestParts = std::max(largestParts, parts);
            EXPECT_EQ(files, folder.files) << folder.folder;
            EXPECT_EQ(subfolders, folder.subfolders) << folder.folder;
        }
        EXPECT_GT(largestParts, 1u);
        EXPECT_FALSE(lister.Take(dir.WxPath()).opened) << "nothing is listed beyond the walk";
    }
}

// Without recursing only the folder itself is listed; an unreadable folder
// comes as not opened; a lister left with listings waiting for room ends
// when it is destroyed.
TEST(WalkAheadListerTest, OneFolderUnreadableFoldersAndAnEarlyEnd)
{
    TempDir dir;
    dir.WriteFile("top", "x");
    dir.WriteFile("sub/below", "x");
    {
        WalkAheadLister lister(dir.WxPath(), false, false, [](const wxString&) { return true; });
        const WalkAheadLister::Listing listing = lister.Take(dir.WxPath());
        ASSERT_EQ(listing.entries.size(), 1u);
        EXPECT_STREQ(listing.NameOf(listing.entries[0]), "top");
        EXPECT_TRUE(listing.subfolders.empty());
    }
    {
        WalkAheadLister lister(wxString::FromUTF8(dir / "missing"), true, false, [](const wxString&) { return true; });
        EXPECT_FALSE(lister.Take(wxString::FromUTF8(dir / "missing")).opened);
    }
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 100; ++j)
            dir.WriteFile("many/" + std::to_string(i) + "/" + std::string(200, 'x') + std::to_string(j), "x");
    }
    WalkAheadLister lister(dir.WxPath(), true, false, [](const wxString&) { return true; });
    EXPECT_TRUE(lister.Take(dir.WxPath()).opened);
}

}  // namespace
