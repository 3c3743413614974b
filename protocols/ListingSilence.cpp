#include "protocols/ListingSilence.h"

#include <initializer_list>

#include "protocols/ListFields.h"
#include "protocols/ListLineParser.h"

namespace qor {

namespace {

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> starts)
{
    for (const std::string_view start : starts)
        if (StartsWithNoCase(text, start))
            return true;
    return false;
}

std::string_view WithoutEndSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

bool IsParentLine(std::string_view line)
{
    return EqualsNoCase(GetFact(line.substr(0, line.find(' ')), "type="), "pdir");
}

// Whether an MLSD folder line's name names the folder listed ("type=cdir")
// or its parent ("type=pdir"), as servers name them: "." and "..", or by
// path; a folder line of any other name may be a piece of a name.
bool NamesListedFolder(std::string_view line, std::string_view folder)
{
    const std::string_view name = WithoutEndSlashes(line.substr(line.find(' ') + 1));
    const bool parent = IsParentLine(line);
    if (name == (parent ? ".." : "."))
        return true;
    folder = WithoutEndSlashes(folder);
    if (folder.empty())
        return false;
    if (parent) {
        const size_t slash = folder.rfind('/');
        return slash != std::string_view::npos && name == (slash == 0 ? folder.substr(0, 1) : folder.substr(0, slash));
    }
    return name == folder || name == folder.substr(folder.rfind('/') + 1);
}

// Passes the first of a kind of line; counts each after it as a repeat.
ListingSilence::Verdict Once(bool& passed)
{
    if (passed)
        return ListingSilence::Verdict::Repeat;
    passed = true;
    return ListingSilence::Verdict::Silent;
}

}  // namespace

void ListingSilence::Start(int serverType, std::string_view folder)
{
    m_serverType = serverType;
    m_folder.assign(folder);
    m_dot = m_dotDot = m_cdir = m_pdir = false;
}

bool ListingSilence::IsHeading(std::string_view line, bool firstLine) const
{
    // `ls` writes its total before the first row, and nowhere else.
    if (firstLine && IsTotalLine(line))
        return true;
    std::string_view first, second;
    GetField(line, kBlankTab, 0, first);
    GetField(line, kBlankTab, 1, second);
    switch (m_serverType) {
    case ServerTypeVms:
        // "Directory DISK$USER:[ME]" names the folder in one word.
        return (StartsWithNoCase(line, "Directory ") && CountFields(line, kBlankTab) == 2) ||
               StartsWithAny(line, {"Total of ", "Grand total of "});
    case ServerTypeVos:
        return line.find("Files:") != std::string_view::npos || line.find("Dirs:") != std::string_view::npos ||
               line.find("Links:") != std::string_view::npos;
    case ServerTypeTandemGuardian:
        return StartsWithNoCase(first, "File") && StartsWithNoCase(second, "Code");
    case ServerTypeHp3000:
        return StartsWithAny(first, {"CODE", "PATH", "SIZE", "ACCOUNT=", "FILENAME"});
    case ServerTypeMvs:
        return (EqualsNoCase(first, "Volume") && line.find("Dsname") != std::string_view::npos) ||
               (EqualsNoCase(first, "Name") && EqualsNoCase(second, "VV.MM"));
    default:
        return false;
    }
}

ListingSilence::Verdict ListingSilence::OfLine(std::string_view line, bool firstLine)
{
    // A list of names alone has no line but its names.
    if (m_serverType == ServerTypeNameOnly)
        return Verdict::Unreadable;
    if (m_serverType == ServerTypeMlsd && IsMlsdFolderLine(line) && NamesListedFolder(line, m_folder))
        return Once(IsParentLine(line) ? m_pdir : m_cdir);
    return IsHeading(line, firstLine) ? Verdict::Silent : Verdict::Unreadable;
}

ListingSilence::Verdict ListingSilence::OfDots(const ListLineRecord& record, bool lostNameCr)
{
    bool& passed = record.name == "." ? m_dot : m_dotDot;
    if (lostNameCr)
        return Verdict::LineBreak;
    if (m_serverType == ServerTypeNameOnly)
        return Once(passed);
    // Servers list the folder itself and its parent as folders; a row of
    // another kind so named is no such row, nor, over MLSD, any row but
    // the folder lines.
    if (m_serverType == ServerTypeMlsd || !record.isDirectory || record.isLink)
        return Verdict::Path;
    return Once(passed);
}

}  // namespace qor
