// The window's driver over trees with paths the system refuses: what it
// reports of the program's search, whether that ended incomplete above all,
// which it reads from the program's own mark, not from a message's words.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/FindWhat/ToolRun.h"
#include "tests/support/TooLongPathTree.h"

namespace {

using olvex::test::TooLongPathTree;

// The value of the field `name` of the driver's "window:" line; empty when
// it has none.
std::string ReportedField(const std::string& errors, const std::string& name)
{
    const std::string::size_type line = errors.rfind("window: ");
    if (line == std::string::npos)
        return std::string();
    std::istringstream words(errors.substr(line, errors.find('\n', line) - line));
    for (std::string word; words >> word;)
        if (word.compare(0, name.size() + 1, name + "=") == 0)
            return word.substr(name.size() + 1);
    return std::string();
}

// The program's start is most of a run: one tree that it calls incomplete,
// with a message of its own words, and one it does not.
TEST(WindowFindDriver, ReportsASearchThatLeftPathsOutAsIncomplete)
{
    using Entry = TooLongPathTree::Entry;
    const TooLongPathTree::Case cases[] = {
        {"a folder", {{Entry::Folder, false}}, "1 item was left out because its path is too long."},
        {"a file taken", {{Entry::File, true}}, nullptr},
    };
    for (const TooLongPathTree::Case& treeCase : cases) {
        const TooLongPathTree tree(treeCase);
        const olvex::test::ToolResult run = olvex::test::RunTool({OLVEX_WINDOW_FIND_DRIVER, tree.Root(), "Copyright"});
        ASSERT_EQ(run.ExitCode, 0) << treeCase.name << "\n" << run.Errors;
        const char* told = treeCase.told != nullptr ? "1" : "0";
        EXPECT_EQ(ReportedField(run.Errors, "count"), std::to_string(tree.Found().size())) << treeCase.name;
        EXPECT_EQ(ReportedField(run.Errors, "incomplete"), told) << treeCase.name;
        EXPECT_EQ(ReportedField(run.Errors, "messages"), told) << treeCase.name;
        if (treeCase.told != nullptr) {
            EXPECT_NE(run.Errors.find(std::string(treeCase.told) + "\n"), std::string::npos)
                << treeCase.name << "\n" << run.Errors;
        }
    }
}

}  // namespace
