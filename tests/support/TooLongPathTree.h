#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

#include "tests/support/TempDir.h"

namespace olvex::test {

// A tree for searches that meet paths the system refuses (of PATH_MAX bytes
// or more): "short.txt" at its top and a chain of folders of long names down
// to the deepest folder, where the entries of a case or of a seed are made
// from the folder's open descriptor, a case's each with a name that makes its
// path just refused or just taken. Every file holds "Copyright" once.
class TooLongPathTree {
public:
    enum class Entry {
        Folder,  // a folder holding "long.txt"
        File,
        Link,  // a link to "short.txt"
    };
    struct Case {
        const char* name;
        std::vector<std::pair<Entry, bool>> entries;  // each entry, and whether its path is taken
        const char* told;  // what a search tells of the entries left out; null: nothing
    };
    explicit TooLongPathTree(const Case& treeCase);
    // Files, folders with files and links in the deepest folder, their names
    // of random lengths about the limit and of any bytes: ASCII, characters
    // of two to four bytes in UTF-8, and bytes that are no UTF-8.
    explicit TooLongPathTree(std::uint32_t seed);
    ~TooLongPathTree();
    TooLongPathTree(const TooLongPathTree&) = delete;
    TooLongPathTree& operator=(const TooLongPathTree&) = delete;

    const std::string& Root() const { return m_dir.Path(); }
    // The files a search finds: "short.txt" and the files and links whose
    // paths are taken.
    const std::set<std::string>& Found() const { return m_found; }
    // The entries a search leaves out and counts: those whose paths the
    // system refuses and whose folders' paths it takes.
    std::uint64_t Refused() const { return m_refused; }

private:
    // Makes the chain down to the deepest folder, and "short.txt".
    TooLongPathTree();
    // Adds `entry` to the deepest folder with a name that makes its path the
    // longest the system takes (`taken`) or the shortest it refuses.
    void Add(Entry entry, bool taken);
    // Makes `entry` named `name` in the deepest folder, and notes what a
    // search finds of it and leaves out; a folder gets a file of each of
    // `fileNames`.
    void Make(Entry entry, const std::string& name, const std::vector<std::string>& fileNames);

    TempDir m_dir;
    std::string m_deepest;  // the deepest folder's path
    int m_folder = -1;      // the deepest folder, open
    std::set<std::string> m_found;
    std::uint64_t m_refused = 0;
};

// What a search of such a tree gave: the files it found and the messages it
// told.
struct TreeSearchOutcome {
    std::set<std::string> found;
    std::vector<wxString> told;
};

// Runs `search` over trees of folders, files and links whose paths are just
// refused, alone and together, of files and links whose paths are just taken,
// and of a dozen seeds, and checks that it finds each tree's files and tells
// what it left out: in the words of the cases, and as `message` words the
// count of a seeded tree.
void ExpectRefusedPathsCounted(const std::function<TreeSearchOutcome(const TooLongPathTree&)>& search,
                               const std::function<wxString(std::uint64_t)>& message);

}  // namespace olvex::test
