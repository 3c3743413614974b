#include "platform/PlocateIndex.h"

#include <chrono>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "platform/AppPaths.h"
#include "platform/ChildProcess.h"
#include "platform/FileNameConversion.h"

namespace platform {

namespace {

const char* const kProgram = "plocate";
constexpr int kPollMs = 50;
// Polls, after its output ended, before a child that does not end is killed.
constexpr int kExitPolls = 100;

// A pattern for the paths below `folder`: its escaped path, without a
// trailing separator, anchored at the start and followed by `rest`.
std::string FolderPattern(const wxString& folder, const std::string& rest)
{
    std::string native(platform::NativeName(folder));
    while (!native.empty() && native.back() == '/')
        native.pop_back();
    std::string pattern(1, '^');
    pattern.append(PlocateIndex::EscapeExtendedRegex(native));
    pattern.append(rest);
    return pattern;
}

}  // namespace

PlocateIndex::PlocateIndex(const wxString& databasePath) : m_databasePath(databasePath) {}

wxString PlocateIndex::DefaultDatabasePath()
{
    return "/var/lib/plocate/plocate.db";
}

std::string PlocateIndex::EscapeExtendedRegex(const std::string& text)
{
    static const std::string special = "\\^$.|?*+()[]{}";
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (char c : text) {
        if (special.find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool PlocateIndex::HoldsFolder(const wxString& folder) const
{
    std::string native(platform::NativeName(folder));
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    const wxString prefix = wxString(native.c_str(), *wxConvFileName);
    bool found = false;
    const auto sink = [&](const wxString& path) {
        found = path == prefix || path.StartsWith(prefix == "/" ? prefix : prefix + "/");
        return !found;
    };
    // A plain text is looked up through the index's own word table (fast
    // even in a large database) and the hits are checked here; a path with
    // pattern characters is matched as an escaped expression instead, which
    // reads the whole database.
    std::vector<std::string> arguments;
    if (native.find_first_of("*?[\\") == std::string::npos)
        arguments = {native};
    else
        arguments = {"--limit", "1", "--regex", FolderPattern(folder, "(/|$)")};
    return Run(arguments, sink, [] { return false; }, nullptr) != QueryResult::Failed && found;
}

PlocateIndex::QueryResult PlocateIndex::FindNamesUnder(const wxString& folder, const wxString& nameText,
                                                       const PathSink& sink, const StopCheck& stopRequested,
                                                       wxString* error) const
{
    // The index folds the case of ASCII letters only: a text with other
    // letters asks for every path under the folder and the names are
    // compared here.
    if (nameText.IsAscii()) {
        const std::string pattern =
            FolderPattern(folder, "/(.*/)?[^/]*" + EscapeExtendedRegex(nameText.ToStdString()) + "[^/]*$");
        return Run({"--ignore-case", "--regex", pattern}, sink, stopRequested, error);
    }
    const wxString lowerText = nameText.Lower();
    const auto namesOnly = [&](const wxString& path) {
        return !path.AfterLast('/').Lower().Contains(lowerText) || sink(path);
    };
    return Run({"--regex", FolderPattern(folder, "/")}, namesOnly, stopRequested, error);
}

PlocateIndex::QueryResult PlocateIndex::Run(const std::vector<std::string>& arguments, const PathSink& sink,
                                            const StopCheck& stopRequested, wxString* error) const
{
    auto fail = [error](const wxString& why) {
        if (error != nullptr)
            *error = why;
        return QueryResult::Failed;
    };
    if (!wxFileExists(m_databasePath))
        return fail("no index database at " + m_databasePath);
    const wxString program = FindProgramOnPath(kProgram);
    std::vector<std::string> argv = {FileNameBytes(program), "--null", "--database", FileNameBytes(m_databasePath)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess child;
    // In the byte locale every byte is a character, so that the patterns
    // match paths that are not UTF-8 as well, with ASCII letters folded.
    if (program.empty() || !child.StartReading(argv, {"LC_ALL=C"}))
        return fail(wxString::Format("cannot start %s", kProgram));

    std::string pending, errorText;
    for (bool open = true; open;) {
        if (stopRequested())
            return QueryResult::Stopped;  // the child is killed as it goes
        open = child.ReadOutput(std::chrono::milliseconds(kPollMs), pending, errorText);
        size_t start = 0;
        for (size_t end; (end = pending.find('\0', start)) != std::string::npos; start = end + 1) {
            if (!sink(wxString(pending.data() + start, *wxConvFileName, end - start)))
                return QueryResult::Stopped;
        }
        pending.erase(0, start);
    }
    // Both streams ended: the child is ending; one that lingers is killed.
    if (child.WaitInSteps(std::chrono::milliseconds(kPollMs), kExitPolls, {}) != ChildProcess::WaitEnd::Exited)
        return fail(wxString::Format("%s did not end", kProgram));
    // plocate ends with 1 both when nothing matched and when it failed; only
    // a failure says why.
    if (child.WasSignalled() || (child.ExitCode() != 0 && !errorText.empty()))
        return fail(wxString::FromUTF8(errorText).Trim());
    return QueryResult::Done;
}

}  // namespace platform
