#include "tests/support/ByteNameTree.h"

namespace olvex::test {

namespace {

const char kFolderText[] = "needle\n";
const char kOddText[] = "needle caf\xE9\n";

}  // namespace

const std::string ByteNameTree::kLatin1File = "caf\xE9.txt";
const char* const ByteNameTree::kOddFolders[3] = {"d\xE9j\xE0", "lone\x80", "over\xC0\xAF"};

ByteNameTree::ByteNameTree()
{
    for (const char* prefix : {"a", "b", "c"})
        for (char digit = '1'; digit <= '9'; ++digit) {
            std::string folder = prefix + std::string(1, digit);
            if (*prefix == 'b')
                folder += '\xFF';
            m_folders.insert(m_dir / folder);
            Add(folder + "/f.txt", kFolderText);
        }
    for (const char* folder : kOddFolders) {
        m_folders.insert(m_dir / folder);
        Add(std::string(folder) + "/" + kLatin1File, kOddText);
    }
}

void ByteNameTree::Add(const std::string& relative, const std::string& content)
{
    m_files.insert(m_dir.WriteFile(relative, content));
}

std::vector<std::set<std::string>> ByteNameTree::EqualFiles() const
{
    std::set<std::string> folderFiles;
    std::set<std::string> oddFiles;
    for (const std::string& path : m_files)
        (ReadFile(path) == kFolderText ? folderFiles : oddFiles).insert(path);
    return {folderFiles, oddFiles};
}

}  // namespace olvex::test
