#pragma once

#include <string>
#include <vector>

namespace olvex::test {

struct ToolResult {
    int ExitCode = -1;
    std::string Output;  // standard output
    std::string Errors;  // standard error
};

// Runs a system program with an argument vector (no shell) and waits for it.
ToolResult RunTool(const std::vector<std::string>& args);

}  // namespace olvex::test
