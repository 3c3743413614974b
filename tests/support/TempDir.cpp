/*
 * Makes a private folder for a test, helps fill it, and clears it away again. The constructor
 * settles m_path once; WriteFile and the destructor work from it, so what a test writes there
 * lasts as long as the object. The free functions share no state with the class and report what is
 * on disk or build folders under a given root.
 */
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace olvex::test {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so m_path is taken
    // from the string only afterwards.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/olvex-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Make every folder writable again so that tests of unreadable or
    // read-only folders do not leave them behind.
    for (auto it = std::filesystem::recursive_directory_iterator(
             m_path, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are skipped because permissions follows them and could change a folder outside the
        // tree. A folder gets its bits before the iterator steps into it.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::WriteFile(const std::string& relative, const std::string& content) const
{
    const std::filesystem::path path = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int OpenFoldersStepwise(const std::string& root, const std::string& relative)
{
    int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t start = 0; folder >= 0 && start < relative.size();) {
        // For "a/bc" the first round takes "a" and moves start to 2; the next finds no slash,
        // takes "bc" up to 4, and start 5 ends the loop.
        const size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string name = relative.substr(start, slash - start);
        ::mkdirat(folder, name.c_str(), 0700);
        const int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        // The parent is already closed, so one descriptor is carried on; a failed open ends the
        // loop and throws below.
        folder = next;
        start = slash + 1;
    }
    if (folder < 0)
        throw std::runtime_error("cannot make " + relative);
    return folder;
}

}  // namespace olvex::test
