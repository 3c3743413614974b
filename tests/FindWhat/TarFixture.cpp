/*
 * Builds tar archives for the tests, either as bytes in memory or by running the system tar, and
 * reports how two archives differ. The in-memory path writes a header, the data and zero padding
 * for an entry, one entry after the other. The rest goes through RunTool, where an exit code of 0
 * means success. The fixture's tree has to be on disk before tar runs over it, and its members are
 * appended in table order. The comparison first applies the expected change to the old listing,
 * then compares listing lines and extracted files.
 */
#include "tests/FindWhat/TarFixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/FindWhat/ToolRun.h"

namespace olvex::test {

namespace {

// `width` counts the closing NUL, so a width of 8 gives seven digits: 0644 becomes 0000644. The
// value must fit in them, as snprintf cuts off what goes beyond.
void PutOctal(char* field, size_t width, unsigned long long value)
{
    std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1), value);
}

std::string Header(const RawTarEntry& entry)
{
    char block[512] = {};
    // A name of 100 bytes or more fills the field without a NUL, and what goes beyond is dropped.
    // A shorter one is padded with NULs.
    std::strncpy(block, entry.Name.c_str(), 100);
    PutOctal(block + 100, 8, entry.Type == '5' ? 0755 : 0644);
    PutOctal(block + 108, 8, 1000);
    PutOctal(block + 116, 8, 1000);
    PutOctal(block + 124, 12, entry.Data.size());
    PutOctal(block + 136, 12, static_cast<unsigned long long>(entry.ModTime));
    // The checksum is taken with its own field full of spaces, so this comes before the sum, and
    // the other fields must be set by then too.
    std::memset(block + 148, ' ', 8);
    block[156] = entry.Type;
    // Two literals, because \000 in one would be read as a single NUL.
    std::memcpy(block + 257, "ustar\0" "00", 8);
    unsigned sum = 0;
    // Unsigned, so that name bytes above 127 add their value instead of lowering the sum.
    for (unsigned char c : block)
        sum += c;
    // Six digits and a NUL, which leaves the eighth byte the space set above.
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
        // Fills up the last block: 5 bytes of data get 507 zeros. The outer modulo gives none
        // where the data is empty or a multiple of 512.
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
    // A marker name, so that a failed run is not taken for an empty archive.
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

std::string FixtureLongName()
{
    // 169 characters, more than the 100 of the name field. With "./" put before it, the slash
    // after the l's splits it into 96 and 74, which ustar's prefix and name fields can hold.
    return "sub/" + std::string(90, 'l') + "/" + std::string(70, 'n') + ".txt";
}

bool MakeSystemTarFixture(const std::string& archive, const std::string& folder, const std::string& format,
                          const std::string& edited, const std::string& text)
{
    const std::string longName = FixtureLongName();
    struct Member {
        std::string path;
        std::string text;
        const char* mode;
        const char* owner;
        const char* group;
        const char* time;
    };
    const Member members[] = {
        {"", "", "0755", "root:0", "root:0", "@1500000000"},
        {"sub", "", "0750", "alice:1201", "staff:1301", "@1500000100"},
        {edited, text, "0640", "bob:1202", "users:1302", "@1500000200"},
        {"run.sh", "#!/bin/sh\n", "0755", "carol:1203", "wheel:1303", "@1500000300"},
        {longName, "deep\n", "0600", "dave:1204", "audio:1304", "@1500000400"},
        {"sub/last.txt", "last\n", "0444", "erin:1205", "video:1305", "@1500000500"},
    };
    std::filesystem::create_directories(folder);
    for (const Member& member : members) {
        const std::filesystem::path path = std::filesystem::path(folder) / member.path;
        // Empty text marks a folder, so `text` must not be empty or `edited` would become one.
        if (member.text.empty()) {
            std::filesystem::create_directories(path);
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // tar reads the file.
        std::ofstream(path, std::ios::binary) << member.text;
    }
    // One tar run for each member, appending, so that each has its own mode,
    // owner and time.
    for (const Member& member : members) {
        // The first run creates the archive, replacing an old one. Without --no-recursion the run
        // for the folder itself would already add the whole tree with that member's mode and
        // owner.
        const std::vector<std::string> args = {
            "tar", "--format=" + format, "--no-recursion", "--mode=" + std::string(member.mode),
            "--owner=" + std::string(member.owner), "--group=" + std::string(member.group),
            "--mtime=" + std::string(member.time), &member == members ? "-cf" : "-rf", archive, "-C", folder,
            "./" + member.path};
        if (RunTool(args).ExitCode != 0)
            return false;
    }
    return true;
}

std::vector<std::string> ChangesBesides(const std::string& before, const std::string& after,
                                        const std::string& member, const std::string& scratch, MemberChange change,
                                        const std::string& newName)
{
    std::vector<std::string> changes;
    const auto listing = [](const std::string& archive) {
        std::vector<std::string> lines;
        std::istringstream text(RunTool({"tar", "--full-time", "-tvf", archive}).Output);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    };
    // Mode, owner and name of a listing line: what an edited member keeps.
    const auto kept = [](const std::string& line) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, name;
        // Extraction skips runs of spaces, so column padding that changes with the size does not
        // count. The name keeps its leading space and any spaces inside.
        fields >> mode >> owner >> size >> date >> time;
        std::getline(fields, name);
        return mode + " " + owner + name;
    };
    // The space before the name keeps a member "last.txt" from matching "./sub/last.txt".
    const auto isMember = [&member](const std::string& line) {
        return line.size() > member.size() + 1 &&
               line.compare(line.size() - member.size() - 1, std::string::npos, " " + member) == 0;
    };
    std::vector<std::string> old = listing(before);
    const std::vector<std::string> now = listing(after);
    // Turns the old listing into the one expected now. The loop has to stop after the erase, which
    // makes its iterator invalid.
    if (change != MemberChange::Edited) {
        for (auto line = old.begin(); line != old.end(); ++line) {
            if (!isMember(*line))
                continue;
            if (change == MemberChange::Removed)
                old.erase(line);
            else
                line->replace(line->size() - member.size(), member.size(), newName);
            break;
        }
    }
    if (old.size() != now.size())
        changes.push_back("the listings have " + std::to_string(old.size()) + " and " + std::to_string(now.size()) +
                          " lines");
    for (size_t i = 0; i < old.size() && i < now.size(); ++i) {
        const bool edited = change == MemberChange::Edited && isMember(old[i]);
        if (edited ? kept(old[i]) != kept(now[i]) : old[i] != now[i])
            changes.push_back(old[i] + " became " + now[i]);
    }
    const std::filesystem::path oldTree = std::filesystem::path(scratch) / "before";
    const std::filesystem::path newTree = std::filesystem::path(scratch) / "after";
    for (const auto& [archive, tree] : {std::pair{before, oldTree}, std::pair{after, newTree}}) {
        std::filesystem::create_directories(tree);
        if (RunTool({"tar", "-xf", archive, "-C", tree.string()}).ExitCode != 0)
            changes.push_back("tar cannot extract " + archive);
    }
    // Goes through the old tree; a file that is in the new one alone shows in the listings
    // instead.
    for (const auto& file : std::filesystem::recursive_directory_iterator(oldTree)) {
        const std::string relative = "./" + std::filesystem::relative(file.path(), oldTree).string();
        if (!file.is_regular_file() || (relative == member && change != MemberChange::Renamed))
            continue;
        const std::string counterpart = relative == member ? newName : relative;
        // cmp also fails when the counterpart is missing.
        if (RunTool({"cmp", file.path().string(), (newTree / counterpart).string()}).ExitCode != 0)
            changes.push_back(relative + " differs");
    }
    return changes;
}

}  // namespace olvex::test
