#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

namespace olvex::test {

// A fresh folder under the system temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    wxString WxPath() const { return wxString::FromUTF8(m_path); }
    // The path of `relative` inside the folder.
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes `content` to `relative`, making missing parent folders.
    std::string WriteFile(const std::string& relative, const std::string& content) const;

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
// The names of the entries of `folder`, sorted.
std::vector<std::string> NamesIn(const std::string& folder);

// Makes the folders of `relative` below `root` one at a time, each from its
// parent's open descriptor, as a path longer than the system takes cannot be
// made whole; the open descriptor of the last one, which the caller closes.
int OpenFoldersStepwise(const std::string& root, const std::string& relative);

}  // namespace olvex::test
