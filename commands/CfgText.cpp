#include "commands/CfgText.h"

#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include "config/ovConfig.h"

namespace {

bool InSet(wxUniChar c, const wxString& set)
{
    return set.empty() ? IsWhiteSpace(c) : set.Find(c) != wxNOT_FOUND;
}

}  // namespace

bool IsWhiteSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

wxString StripLeadingChars(const wxString& text, const wxString& set)
{
    size_t start = 0;
    while (start < text.length() && InSet(text[start], set))
        ++start;
    return text.Mid(start);
}

wxString StripTrailingChars(const wxString& text, const wxString& set)
{
    size_t end = text.length();
    while (end > 0 && InSet(text[end - 1], set))
        --end;
    return text.Left(end);
}

wxString TrimWhiteSpace(const wxString& text)
{
    return StripTrailingChars(StripLeadingChars(text));
}

wxString BeforeFirstOrAll(const wxString& text, wxUniChar separator)
{
    return text.BeforeFirst(separator);
}

wxString BeforeLastOrAll(const wxString& text, wxUniChar separator)
{
    const int at = text.Find(separator, true);
    return at == wxNOT_FOUND ? text : text.Left(at);
}

wxString AfterLastOrAll(const wxString& text, wxUniChar separator)
{
    return text.AfterLast(separator);
}

bool ReadTextLine(const wxString& text, size_t& cursor, wxString& line)
{
    const size_t length = text.length();
    if (cursor >= length)
        return false;
    size_t end = cursor;
    while (end < length && text[end] != '\r' && text[end] != '\n')
        ++end;
    line = text.Mid(cursor, end - cursor);
    if (end < length && text[end] == '\r')
        ++end;
    if (end < length && text[end] == '\n')
        ++end;
    cursor = end;
    return true;
}

bool ReadConfigLines(const wxString& path, const wxString& marker, wxArrayString& lines)
{
    wxLogNull quiet;  // an unreadable file is refused, not reported
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path, wxConvAuto()) || file.GetLineCount() == 0 ||
        !file.GetFirstLine().Contains(marker))
        return false;
    lines.clear();
    for (size_t line = 0; line < file.GetLineCount(); ++line)
        lines.Add(file[line]);
    return true;
}

wxString ChooseConfigFile(wxString& configName, const wxString& extension, const wxString& defaultFile)
{
    const wxString folder = ovConfig::GetConfigDir(true);
    if (!configName.empty() && wxFileExists(folder + configName + extension))
        return folder + configName + extension;
    configName.clear();
    return folder + defaultFile;
}
