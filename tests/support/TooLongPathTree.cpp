#include "tests/support/TooLongPathTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace olvex::test {

namespace {

// The name bytes left in the deepest folder for an entry whose path the
// system refuses.
constexpr std::size_t kRefusedNameBytes = 200;
const std::string kContent = "Copyright\n";

void WriteAt(int folder, const std::string& name)
{
    const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const bool written =
        file >= 0 && ::write(file, kContent.data(), kContent.size()) == static_cast<ssize_t>(kContent.size());
    if (file >= 0)
        ::close(file);
    if (!written)
        throw std::runtime_error("cannot write " + name);
}

// A name of `bytes` bytes, never hidden, from pieces of one to four bytes:
// ASCII letters, characters of two, three and four bytes in UTF-8, and bytes
// that are no UTF-8 (a stray continuation byte, a lead byte cut short, 0xFF).
std::string RandomName(std::mt19937& random, std::size_t bytes)
{
    static const char* const pieces[] = {"q", "Z", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xC3", "\xFF"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string name;
    while (name.size() < bytes) {
        const std::string piece = pieces[pick(random)];
        name += name.size() + piece.size() <= bytes ? piece : std::string(bytes - name.size(), 'q');
    }
    return name;
}

}  // namespace

TooLongPathTree::TooLongPathTree()
{
    m_found.insert(m_dir.WriteFile("short.txt", kContent));
    // Folders of 250-byte names, then one that leaves the deepest folder's
    // path one separator and kRefusedNameBytes short of PATH_MAX.
    const std::size_t deepestBytes = PATH_MAX - 1 - kRefusedNameBytes;
    m_deepest = Root();
    for (char letter = 'a'; m_deepest.size() + 1 + 250 + 1 < deepestBytes; ++letter)
        m_deepest += "/" + std::string(250, letter);
    m_deepest += "/" + std::string(deepestBytes - m_deepest.size() - 1, 'z');
    m_folder = OpenFoldersStepwise(Root(), m_deepest.substr(Root().size() + 1));
}

TooLongPathTree::TooLongPathTree(const Case& treeCase) : TooLongPathTree()
{
    for (const auto& [entry, taken] : treeCase.entries)
        Add(entry, taken);
}

TooLongPathTree::TooLongPathTree(std::uint32_t seed) : TooLongPathTree()
{
    std::mt19937 random(seed);
    const auto between = [&random](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    std::set<std::string> names;
    for (std::size_t entries = between(3, 8); names.size() < entries;) {
        const auto entry = static_cast<Entry>(between(0, 2));
        // About the limit; a folder's name may be short enough for some of
        // its files' paths to be taken.
        const std::string name = RandomName(random, entry == Entry::Folder ? between(1, 230) : between(170, 230));
        if (!names.insert(name).second)
            continue;
        std::set<std::string> fileNames;
        for (std::size_t files = entry == Entry::Folder ? between(0, 3) : 0; fileNames.size() < files;)
            fileNames.insert(RandomName(random, between(1, 60)));
        Make(entry, name, {fileNames.begin(), fileNames.end()});
    }
}

TooLongPathTree::~TooLongPathTree()
{
    ::close(m_folder);
}

void TooLongPathTree::Add(Entry entry, bool taken)
{
    const std::size_t bytes = kRefusedNameBytes - (taken ? 1 : 0);
    switch (entry) {
    case Entry::Folder:
        Make(entry, std::string(bytes, 'd'), {"long.txt"});
        break;
    case Entry::File:
        Make(entry, std::string(bytes - 4, 'f') + ".txt", {});
        break;
    case Entry::Link:
        Make(entry, std::string(bytes - 4, 'k') + ".txt", {});
        break;
    }
}

void TooLongPathTree::Make(Entry entry, const std::string& name, const std::vector<std::string>& fileNames)
{
    const std::string path = m_deepest + "/" + name;
    const bool refused = path.size() >= PATH_MAX;
    m_refused += refused ? 1 : 0;
    switch (entry) {
    case Entry::Folder: {
        ::mkdirat(m_folder, name.c_str(), 0700);
        const int made = ::openat(m_folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (made < 0)
            throw std::runtime_error("cannot make " + name);
        for (const std::string& fileName : fileNames) {
            WriteAt(made, fileName);
            // Nothing below a folder left out is seen.
            const std::string filePath = path + "/" + fileName;
            if (!refused && filePath.size() >= PATH_MAX)
                ++m_refused;
            else if (!refused)
                m_found.insert(filePath);
        }
        ::close(made);
        return;
    }
    case Entry::File:
        WriteAt(m_folder, name);
        break;
    case Entry::Link:
        if (::symlinkat((Root() + "/short.txt").c_str(), m_folder, name.c_str()) != 0)
            throw std::runtime_error("cannot link " + name);
        break;
    }
    if (!refused)
        m_found.insert(path);
}

void ExpectRefusedPathsCounted(const std::function<TreeSearchOutcome(const TooLongPathTree&)>& search,
                               const std::function<wxString(std::uint64_t)>& message)
{
    using Entry = TooLongPathTree::Entry;
    const char* const one = "1 item was left out because its path is too long.";
    const TooLongPathTree::Case cases[] = {
        {"a folder", {{Entry::Folder, false}}, one},
        {"a file", {{Entry::File, false}}, one},
        {"a link", {{Entry::Link, false}}, one},
        {"a folder and a file", {{Entry::Folder, false}, {Entry::File, false}},
         "2 items were left out because their paths are too long."},
        {"a file and a link taken", {{Entry::File, true}, {Entry::Link, true}}, nullptr},
    };
    for (const TooLongPathTree::Case& treeCase : cases) {
        const TooLongPathTree tree(treeCase);
        const TreeSearchOutcome outcome = search(tree);
        EXPECT_EQ(outcome.found, tree.Found()) << treeCase.name;
        EXPECT_EQ(outcome.told, treeCase.told ? std::vector<wxString>{treeCase.told} : std::vector<wxString>{})
            << treeCase.name;
    }
    // Whatever bytes the names hold, each file is found or counted with what
    // holds it: nothing is left out in silence.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const TooLongPathTree tree(seed);
        const TreeSearchOutcome outcome = search(tree);
        EXPECT_EQ(outcome.found, tree.Found()) << "seed " << seed;
        EXPECT_EQ(outcome.told,
                  tree.Refused() > 0 ? std::vector<wxString>{message(tree.Refused())} : std::vector<wxString>{})
            << "seed " << seed;
    }
}

}  // namespace olvex::test
