#include "protocols/ListingHeadings.h"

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

// Whether an MLSD folder line's name names the folder listed ("type=cdir")
// or its parent ("type=pdir"), as servers name them: "." and "..", or by
// path; a folder line of any other name may be a piece of a name.
bool NamesListedFolder(std::string_view line, std::string_view folder)
{
    const size_t blank = line.find(' ');
    const std::string_view name = WithoutEndSlashes(line.substr(blank + 1));
    const bool parent = EqualsNoCase(GetFact(line.substr(0, blank), "type="), "pdir");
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

}  // namespace

bool GivesNoEntry(int serverType, std::string_view line, bool firstLine, std::string_view folder)
{
    if (serverType == ServerTypeNameOnly)
        return false;
    // `ls` writes its total before the first row, and nowhere else.
    if (firstLine && IsTotalLine(line))
        return true;
    std::string_view first, second;
    GetField(line, kBlankTab, 0, first);
    GetField(line, kBlankTab, 1, second);
    switch (serverType) {
    case ServerTypeMlsd:
        return IsMlsdFolderLine(line) && NamesListedFolder(line, folder);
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

}  // namespace qor
