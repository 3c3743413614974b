#pragma once

#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace olvex::test {

// A small tree whose names hold bytes that are not UTF-8: the folders a1..a9,
// b1<FF>..b9<FF> and c1..c9, each with an f.txt that says "needle"; beside them
// three folders whose names hold Latin-1 bytes, a lone continuation byte and
// an overlong form of "/", each with a file of a Latin-1 name, "caf<E9>.txt",
// that says "needle" with a Latin-1 byte after it. The 27 f.txt are one set of
// duplicates, the three Latin-1 files another.
class ByteNameTree {
public:
    ByteNameTree();

    const std::string& Root() const { return m_dir.Path(); }
    std::string operator/(const std::string& relative) const { return m_dir / relative; }

    // The byte paths of every file made, and of every folder.
    const std::set<std::string>& Files() const { return m_files; }
    const std::set<std::string>& Folders() const { return m_folders; }
    // The files of each set of equal contents.
    std::vector<std::set<std::string>> EqualFiles() const;

    static const std::string kLatin1File;  // "caf" E9 ".txt"
    static const char* const kOddFolders[3];  // where the Latin-1 files lie

private:
    void Add(const std::string& relative, const std::string& content);

    TempDir m_dir;
    std::set<std::string> m_files;
    std::set<std::string> m_folders;
};

}  // namespace olvex::test
