#pragma once

#include <set>
#include <string>

#include <wx/string.h>

#include "tests/support/TempDir.h"

namespace olvex::test {

// A path as the program holds it, from its bytes on disk, and back.
wxString FromNative(const std::string& path);
std::string ToNative(const wxString& path);

// The files of a real disk that trip searches up, in one small tree: a FIFO,
// an empty file, a file and a folder whose names are not valid UTF-8, plain
// folders listed around that folder, a link that loops back to the root, a
// chain of 300 nested folders whose deepest file has a path of hundreds of
// characters, a chain of folders with long names whose deepest file has a
// path longer than the system takes, and a sparse file whose one line of
// 90 MB is mostly zero bytes. Every text file holds "needle" once, on its
// first line; two files (one of them with a name that is not UTF-8) hold the
// same text.
class AwkwardTree {
public:
    AwkwardTree();

    const std::string& Root() const { return m_dir.Path(); }
    // The byte path of `relative` inside the tree.
    std::string operator/(const std::string& relative) const { return m_dir / relative; }
    // Whether the system takes a path: it has fewer bytes than PATH_MAX.
    static bool TakenBySystem(const std::string& path);

    static const std::string kBadName;    // a file name that is not UTF-8
    static const std::string kBadFolder;  // a folder name that is not UTF-8
    static const std::string kDeepFile;   // relative path of the deepest file
    static const std::string kRefusedFile;  // relative path of the file beyond the system's limit
    static const std::string kSparseFile;  // the file of zero bytes

private:
    TempDir m_dir;
};

}  // namespace olvex::test
