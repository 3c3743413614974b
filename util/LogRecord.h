#pragma once

// The diagnostic log. A statement builds a LogRecord from its source file and
// line, gives it one message, and the record writes that message as one line:
// to the log file as "date-time:file name:line: message", or, when no log file
// was prepared, to standard output as "source path:line - message". A line is
// written when the statement forces it or the logging switch is on.
//
//   OVLOG(true) << "Loaded " << count << " themes" << std::endl;
//   OVLOG(true).WriteText(outsideText);   // never a format string
//
// Text is kept as UTF-8 bytes, the system code page of this platform.

#include <ostream>
#include <sstream>
#include <string>

#include <wx/string.h>

#define OVLOG(force) LogRecord(__FILE__, __LINE__, (force))

class LogRecord {
public:
    LogRecord(const char* sourceFile, int line, bool force);
    LogRecord(const LogRecord&) = delete;
    LogRecord& operator=(const LogRecord&) = delete;

    template <typename T>
    LogRecord& operator<<(const T& value)
    {
        m_stream << value;
        return *this;
    }
    LogRecord& operator<<(const wxString& text);
    LogRecord& operator<<(const wchar_t* text);
    LogRecord& operator<<(wchar_t* text) { return *this << static_cast<const wchar_t*>(text); }
    // Inserting a manipulator (statements insert std::endl) writes the
    // collected text as one line; the manipulator itself is not applied.
    LogRecord& operator<<(std::ostream& (*)(std::ostream&))
    {
        Flush();
        return *this;
    }

    // Writes the text collected so far as one line and empties the collection.
    void Flush();
    // Writes `message` literally as one line, cut to 511 bytes.
    void WriteText(const wxString& message);
    // Writes the printf-formatted arguments as one line, cut to 511 bytes.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Process-wide state, set during start-up on the main thread only.
    static void SetLogging(bool on);
    static bool IsLogging();
    static void SetFileMode(bool on);
    static bool IsFileMode();
    static void SetLogFilePath(const wxString& path);
    static wxString GetLogFilePath();
    // Opens the log file at the log file path for writing: an existing file is
    // truncated, a missing one created. False when it cannot be opened; the
    // file then stays closed, file-mode lines are dropped and so are the lines
    // held for it, with one line to standard error.
    static bool OpenLogFile();

private:
    bool Wanted() const;
    void WriteLine(const std::string& message) const;

    std::stringstream m_stream;
    const char* m_sourceFile;
    int m_line;
    bool m_force;
};

// The longest message of WriteText and Printf, in bytes.
constexpr size_t kLogMessageMaxBytes = 511;

// `text` cut to at most `maxBytes` bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t maxBytes);
