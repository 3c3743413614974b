#include "tests/support/AwkwardTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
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

// Seventeen folders of 240-byte names: 4,097 bytes, whatever the root.
std::string RefusedChain()
{
    std::string chain = "long";
    for (int level = 0; level < 17; ++level)
        chain += "/" + std::string(240, 'x');
    return chain;
}

// Makes the folders and the file of `relative` below `root` one step at a
// time, as a path longer than the system takes cannot be made whole.
void WriteFileStepwise(const std::string& root, const std::string& relative, const std::string& content)
{
    const size_t slash = relative.rfind('/');
    const int folder = OpenFoldersStepwise(root, relative.substr(0, slash));
    const int file = ::openat(folder, relative.substr(slash + 1).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ::close(folder);
    const bool written = file >= 0 && ::write(file, content.data(), content.size()) ==
                                          static_cast<ssize_t>(content.size());
    ::close(file);
    if (!written)
        throw std::runtime_error("cannot write " + relative);
}

}  // namespace

const std::string AwkwardTree::kBadName = "bad\xFF\xFE.txt";
const std::string AwkwardTree::kBadFolder = "caf\xE9";
const std::string AwkwardTree::kDeepFile = DeepChain() + "/end.txt";
const std::string AwkwardTree::kRefusedFile = RefusedChain() + "/end.txt";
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

bool AwkwardTree::TakenBySystem(const std::string& path)
{
    return path.size() < PATH_MAX;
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
    WriteFileStepwise(m_dir.Path(), kRefusedFile, "needle beyond reach\n");
    std::filesystem::resize_file(m_dir.WriteFile(kSparseFile, "needle "), 90u << 20);
    if (::mkfifo((m_dir / "fifo.txt").c_str(), 0600) != 0)
        throw std::runtime_error("no FIFO");
    std::filesystem::create_directory_symlink(".", m_dir / "loop");
}

}  // namespace olvex::test
