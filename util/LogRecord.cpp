#include "util/LogRecord.h"

#include "util/ApplicationLog.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

#include <wx/file.h>

#include "platform/GuardedFileRead.h"
#include "platform/FileNameConversion.h"

namespace {

struct LogState {
    bool logging = false;
    bool fileMode = false;
    wxString path;
    wxFile file;
    // Lines written before the file is opened, while they are to be kept.
    bool holding = false;
    std::string held;
};

// Start-up writes a few dozen lines before the file opens.
constexpr size_t kHeldBytesMax = 1 << 20;

LogState& State()
{
    static LogState state;
    return state;
}

std::string BaseName(const char* sourcePath)
{
    const std::string path = sourcePath != nullptr ? sourcePath : "";
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[128];
    const size_t length = std::strftime(buffer, sizeof buffer, "%c", &local);
    return std::string(buffer, length);
}

}  // namespace

std::string CutUtf8(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // A cut that falls on a continuation byte moves back to the start of its
    // sequence, so the sequence is dropped whole.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

LogRecord::LogRecord(const char* sourceFile, int line, bool force)
    : m_sourceFile(sourceFile), m_line(line), m_force(force)
{
}

LogRecord& LogRecord::operator<<(const wxString& text)
{
    m_stream << text.utf8_string();
    return *this;
}

LogRecord& LogRecord::operator<<(const wchar_t* text)
{
    return *this << wxString(text != nullptr ? text : L"");
}

void LogRecord::Flush()
{
    if (Wanted())
        WriteLine(m_stream.str());
    m_stream.str(std::string());
    m_stream.clear();
}

void LogRecord::WriteText(const wxString& message)
{
    if (Wanted())
        WriteLine(CutUtf8(message.utf8_string(), kLogMessageMaxBytes));
}

void LogRecord::Printf(const char* format, ...)
{
    if (!Wanted() || format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.pop_back();
    }
    va_end(args);
    if (length < 0)
        return;
    text = CutUtf8(text, kLogMessageMaxBytes);
    WriteLine(text);
}

bool LogRecord::Wanted() const
{
    return m_force || State().logging;
}

void LogRecord::WriteLine(const std::string& message) const
{
    LogState& state = State();
    if (!state.fileMode) {
        std::cout << (m_sourceFile != nullptr ? m_sourceFile : "") << ":" << m_line << " - " << message << std::endl;
        return;
    }
    const std::string line =
        LocalTimeText() + ":" + BaseName(m_sourceFile) + ":" + std::to_string(m_line) + ": " + message + "\n";
    if (!state.file.IsOpened()) {
        if (state.holding && state.held.size() + line.size() <= kHeldBytesMax)
            state.held += line;
        return;
    }
    // One write per line: lines of different threads do not interleave.
    state.file.Write(line.data(), line.size());
}

void LogRecord::SetLogging(bool on)
{
    State().logging = on;
}

bool LogRecord::IsLogging()
{
    return State().logging;
}

void LogRecord::SetFileMode(bool on)
{
    State().fileMode = on;
}

bool LogRecord::IsFileMode()
{
    return State().fileMode;
}

void LogRecord::SetLogFilePath(const wxString& path)
{
    State().path = path;
}

wxString LogRecord::GetLogFilePath()
{
    return State().path;
}

bool LogRecord::OpenLogFile()
{
    LogState& state = State();
    if (state.file.IsOpened())
        state.file.Close();
    if (state.path.empty()) {
        HoldApplicationLogLines(false);
        return false;
    }
    // Appending keeps each line's single write whole when threads log at once;
    // a FIFO without a reader in the file's place refuses the open rather
    // than holding the program.
    const int fd = ::open(platform::NativeName(state.path),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | platform::kGuardedOpenFlags, 0666);
    if (fd < 0) {
        // The lines held for the file would stay in memory for the run.
        if (state.holding)
            std::cerr << "Olvex: the log file " << state.path.utf8_string() << " cannot be opened ("
                      << std::strerror(errno) << "); its lines are dropped." << std::endl;
        HoldApplicationLogLines(false);
        return false;
    }
    state.file.Attach(fd);
    state.holding = false;
    if (!state.held.empty())
        state.file.Write(state.held.data(), state.held.size());
    state.held.clear();
    return true;
}

void HoldApplicationLogLines(bool on)
{
    State().holding = on;
    if (!on)
        State().held.clear();
}
