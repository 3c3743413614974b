#include "platform/PlocateIndex.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/filefn.h>

extern char** environ;

namespace platform {

namespace {

const char* const kProgram = "plocate";
constexpr int kPollMs = 50;

// A pattern for the paths below `folder`: its escaped path, without a
// trailing separator, anchored at the start and followed by `rest`.
std::string FolderPattern(const wxString& folder, const std::string& rest)
{
    std::string native(folder.fn_str());
    while (!native.empty() && native.back() == '/')
        native.pop_back();
    std::string pattern(1, '^');
    pattern.append(PlocateIndex::EscapeExtendedRegex(native));
    pattern.append(rest);
    return pattern;
}

bool IsAscii(const wxString& text)
{
    for (wxUniChar c : text) {
        if (!c.IsAscii())
            return false;
    }
    return true;
}

class Pipe {
public:
    Pipe() { m_ok = ::pipe2(m_fd, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return m_ok; }
    int read() const { return m_fd[0]; }
    int write() const { return m_fd[1]; }
    void CloseRead() { Close(m_fd[0]); }
    void CloseWrite() { Close(m_fd[1]); }

private:
    static void Close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int m_fd[2] = {-1, -1};
    bool m_ok = false;
};

// Reads what is there into `buffer`; false at the end of the stream.
bool ReadAvailable(int fd, std::string& buffer)
{
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && errno == EAGAIN;
    }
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
    std::string native(folder.fn_str());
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
    if (IsAscii(nameText)) {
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

    std::vector<std::string> argv = {kProgram, "--null", "--database", std::string(m_databasePath.fn_str())};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argp;
    for (std::string& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    Pipe out, err;
    if (!out.ok() || !err.ok())
        return fail("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.write(), 2);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, kProgram, &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return fail(wxString::Format("cannot start %s: %s", kProgram, strerror(spawned)));
    out.CloseWrite();
    err.CloseWrite();
    ::fcntl(out.read(), F_SETFL, O_NONBLOCK);
    ::fcntl(err.read(), F_SETFL, O_NONBLOCK);

    std::string pending, errorText;
    bool outOpen = true, errOpen = true, stopped = false;
    while ((outOpen || errOpen) && !stopped) {
        if (stopRequested()) {
            stopped = true;
            break;
        }
        pollfd fds[2] = {{outOpen ? out.read() : -1, POLLIN, 0}, {errOpen ? err.read() : -1, POLLIN, 0}};
        if (::poll(fds, 2, kPollMs) < 0 && errno != EINTR)
            break;
        if (outOpen && fds[0].revents != 0)
            outOpen = ReadAvailable(out.read(), pending);
        if (errOpen && fds[1].revents != 0)
            errOpen = ReadAvailable(err.read(), errorText);
        size_t start = 0;
        for (size_t end; !stopped && (end = pending.find('\0', start)) != std::string::npos; start = end + 1) {
            if (!sink(wxString(pending.data() + start, *wxConvFileName, end - start)))
                stopped = true;
        }
        pending.erase(0, start);
    }
    if (stopped)
        ::kill(pid, SIGTERM);
    out.CloseRead();
    err.CloseRead();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped)
        return QueryResult::Stopped;
    // plocate ends with 1 both when nothing matched and when it failed; only
    // a failure says why.
    const bool exitedCleanly = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || errorText.empty());
    if (!exitedCleanly)
        return fail(wxString::FromUTF8(errorText).Trim());
    return QueryResult::Done;
}

}  // namespace platform
