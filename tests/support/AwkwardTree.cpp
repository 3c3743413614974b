#include "tests/support/AwkwardTree.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

namespace olvex::test {

namespace {

std::string DeepChain()
{
    std::string chain = "deep";
    for (int level = 0; level < 300; ++level)
        chain += "/d";
    return chain;
}

}  // namespace

const std::string AwkwardTree::kBadName = "bad\xFF\xFE.txt";
const std::string AwkwardTree::kBadFolder = "caf\xE9";
const std::string AwkwardTree::kDeepFile = DeepChain() + "/end.txt";
const std::string AwkwardTree::kSparseFile = "huge-line.txt";

wxString FromNative(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

std::string ToNative(const wxString& path)
{
    const wxCharBuffer bytes = path.fn_str();
    return bytes.data() != nullptr ? std::string(bytes.data()) : std::string();
}

bool AwkwardTree::FitsResultEntry(const std::string& path)
{
    size_t units = 0;
    for (const wxUniChar c : FromNative(path))
        units += c.GetValue() > 0xFFFF ? 2 : 1;
    return units <= 259;
}

AwkwardTree::AwkwardTree()
{
    m_dir.WriteFile("plain.txt", "a needle here\n");
    m_dir.WriteFile("empty.txt", "");
    m_dir.WriteFile(kBadName, "needle twice over\n");
    m_dir.WriteFile("same.txt", "needle twice over\n");
    m_dir.WriteFile(kBadFolder + "/inner.txt", "needle in a folder of another code page\n");
    for (const char* folder : {"a", "b", "m", "z", "\xC3\xA9t\xC3\xA9"})
        m_dir.WriteFile(std::string(folder) + "/in-" + folder + ".txt", std::string("needle of ") + folder + "\n");
    m_dir.WriteFile(kDeepFile, "needle at the bottom\n");
    std::filesystem::resize_file(m_dir.WriteFile(kSparseFile, "needle "), 90u << 20);
    if (::mkfifo((m_dir / "fifo.txt").c_str(), 0600) != 0)
        throw std::runtime_error("no FIFO");
    std::filesystem::create_directory_symlink(".", m_dir / "loop");
}

}  // namespace olvex::test
