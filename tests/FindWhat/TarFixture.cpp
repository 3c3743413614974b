#include "tests/FindWhat/TarFixture.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "tests/FindWhat/ToolRun.h"

namespace olvex::test {

namespace {

void PutOctal(char* field, size_t width, unsigned long long value)
{
    std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1), value);
}

std::string Header(const RawTarEntry& entry)
{
    char block[512] = {};
    std::strncpy(block, entry.Name.c_str(), 100);
    PutOctal(block + 100, 8, entry.Type == '5' ? 0755 : 0644);
    PutOctal(block + 108, 8, 1000);
    PutOctal(block + 116, 8, 1000);
    PutOctal(block + 124, 12, entry.Data.size());
    PutOctal(block + 136, 12, static_cast<unsigned long long>(entry.ModTime));
    std::memset(block + 148, ' ', 8);
    block[156] = entry.Type;
    std::memcpy(block + 257, "ustar\0" "00", 8);
    unsigned sum = 0;
    for (unsigned char c : block)
        sum += c;
    std::snprintf(block + 148, 8, "%06o", sum);
    return std::string(block, sizeof block);
}

}  // namespace

std::string MakeRawTar(const std::vector<RawTarEntry>& entries)
{
    std::string tar;
    for (const RawTarEntry& entry : entries) {
        tar += Header(entry);
        tar += entry.Data;
        tar.append((512 - entry.Data.size() % 512) % 512, '\0');
    }
    tar.append(1024, '\0');
    return tar;
}

bool SystemTarCreate(const std::string& archive, const std::string& folder, const std::vector<std::string>& paths)
{
    std::vector<std::string> args = {"tar", "-cf", archive, "-C", folder};
    args.insert(args.end(), paths.begin(), paths.end());
    return RunTool(args).ExitCode == 0;
}

std::vector<std::string> SystemTarList(const std::string& archive)
{
    const ToolResult listing = RunTool({"tar", "-tf", archive});
    std::vector<std::string> names;
    if (listing.ExitCode != 0)
        return {"<tar failed>"};
    std::istringstream lines(listing.Output);
    for (std::string line; std::getline(lines, line);)
        names.push_back(line);
    return names;
}

std::string SystemTarRead(const std::string& archive, const std::string& entry)
{
    return RunTool({"tar", "-xOf", archive, entry}).Output;
}

}  // namespace olvex::test
