// The remote driver against the loopback proftpd, as the benchmark script
// runs it: what it reports of the program's search of a folder with a name
// the listing leaves out and a sound one.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/FindWhat/ToolRun.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"

namespace {

// The value of the field `name` of the driver's report; empty when it has none.
std::string ReportedField(const std::string& output, const std::string& name)
{
    std::istringstream words(output);
    for (std::string word; words >> word;)
        if (word.compare(0, name.size() + 1, name + "=") == 0)
            return word.substr(name.size() + 1);
    return std::string();
}

TEST(RemoteFindDriver, ReportsTheSearchsEndAndItsSummaryRow)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    folder.MakeFolder("sound");
    folder.MakeFolder("odd");
    for (const char* name : {"sound/a.txt", "odd/a.txt", "odd/b\nc.txt"})
        folder.Write(name, "needle\n");
    const struct {
        const char* folder;
        const char* incomplete;
    } cases[] = {{"sound", "0"}, {"odd", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const olvex::test::ToolResult run =
            olvex::test::RunTool({OLVEX_REMOTE_FIND_DRIVER, olvex::test::LoopbackServers::Get().Folder(), "FTP",
                                  folder.Remote(c.folder).utf8_string(), "needle", "1"});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        EXPECT_EQ(ReportedField(run.Output, "lines"), "1") << run.Output;
        EXPECT_EQ(ReportedField(run.Output, "incomplete"), c.incomplete) << run.Output;
        EXPECT_EQ(ReportedField(run.Output, "summary"), "1") << run.Output;
    }
}

}  // namespace
