/*
 * Builds, installs and removes the desktop entry of a handler program. WriteDesktopEntry first
 * composes the whole text, so a program path that cannot be expressed is refused before any folder
 * or file is made. Writing and removing find the file through the same DesktopEntryPath, so both
 * need the same handler name. The database update is a separate step that neither of them starts.
 */
#include "installer/DesktopEntry.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

#include "platform/AppDataFolder.h"
#include "platform/AppPaths.h"
#include "platform/ChildProcess.h"
#include "platform/StagedFile.h"
#include "platform/FileNameConversion.h"

namespace dresline {

namespace {

// The program as the one quoted argument of an Exec line: backslash before
// the characters the quotes keep special, "%%" for a percent sign, and then
// the backslashes doubled once more for the entry's string escapes.
bool QuotedExecProgram(const std::string& program, std::string& quoted)
{
    // FromUTF8 gives an empty string for invalid UTF-8, so this one test refuses both an empty
    // path and a badly encoded one.
    if (wxString::FromUTF8(program).empty())
        return false;
    std::string inner;
    for (const char c : program) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            inner += '\\';
        inner += c == '%' ? std::string("%%") : std::string(1, c);
    }
    quoted = "\"";
    // A reader undoes the string escapes first and the quoting second, so this pass must come
    // last. The path /opt/a$b%c is /opt/a\$b%%c after the first loop and /opt/a\\$b%%c after this
    // one; a backslash in the path ends up as four.
    for (const char c : inner)
        quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    quoted += "\"";
    return true;
}

}  // namespace

wxString ApplicationsFolder()
{
    return platform::GetUserDataDir() + "/applications";
}

wxString DesktopEntryPath(const std::string& handlerName)
{
    return ApplicationsFolder() + "/" + wxString::FromUTF8(handlerName) + ".desktop";
}

bool DesktopEntryText(const std::string& handlerName, const std::string& program, std::string& text)
{
    std::string exec;
    if (!QuotedExecProgram(program, exec))
        return false;
    // The field code %F stands outside the quoted program, because the desktop entry specification
    // does not allow field codes inside a quoted argument.
    text = "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + handlerName + "\n"
           "Exec=" + exec + " %F\n"
           "NoDisplay=true\n"
           "MimeType=application/octet-stream;text/plain;\n";
    return true;
}

bool WriteDesktopEntry(const std::string& handlerName, const std::string& program)
{
    std::string text;
    if (!DesktopEntryText(handlerName, program, text))
        return false;
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(platform::NativeName(ApplicationsFolder()).data(), error);
    if (error)
        return false;
    platform::StagedFile entry(DesktopEntryPath(handlerName));
    if (!entry.IsOk())
        return false;
    entry.Stream().Write(text.data(), text.size());
    // Commit runs only after Finish has succeeded, so an incompletely written text does not
    // replace the earlier entry.
    return entry.Finish() && entry.Commit();
}

bool RemoveDesktopEntry(const std::string& handlerName)
{
    return ::unlink(platform::NativeName(DesktopEntryPath(handlerName))) == 0 || errno == ENOENT;
}

void StartDesktopDatabaseUpdate()
{
    const wxString program = platform::FindProgramOnPath("update-desktop-database");
    if (!program.empty())
        platform::ChildProcess::StartDetached({program.utf8_string(), ApplicationsFolder().utf8_string()});
}

}  // namespace dresline
