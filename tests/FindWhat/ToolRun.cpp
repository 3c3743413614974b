#include "tests/FindWhat/ToolRun.h"

#include <chrono>

#include "platform/AppPaths.h"
#include "platform/ChildProcess.h"
#include "platform/FileNameConversion.h"

namespace olvex::test {

// Started as the program starts its helpers: the tests call this beside the
// program's own threads, and a child that ran code of ours between fork and
// exec could wait forever on a lock such a thread held at the fork.
ToolResult RunTool(const std::vector<std::string>& args)
{
    ToolResult result;
    if (args.empty())
        return result;
    std::vector<std::string> argv = args;
    if (const wxString found = platform::FindProgramOnPath(wxString::FromUTF8(args[0])); !found.empty())
        argv[0] = platform::FileNameBytes(found);
    platform::ChildProcess tool;
    if (!tool.StartReading(argv))
        return result;
    while (tool.ReadOutput(std::chrono::seconds(1), result.Output, result.Errors)) {
    }
    // Its output has ended: the tool ends with it.
    using namespace std::chrono_literals;
    if (tool.WaitInSteps(100ms, 600, nullptr) == platform::ChildProcess::WaitEnd::Exited && !tool.WasSignalled())
        result.ExitCode = tool.ExitCode();
    return result;
}

}  // namespace olvex::test
