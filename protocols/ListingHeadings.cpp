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

}  // namespace

bool GivesNoEntry(int serverType, std::string_view line)
{
    if (IsTotalLine(line))
        return true;
    std::string_view first, second;
    GetField(line, kBlankTab, 0, first);
    GetField(line, kBlankTab, 1, second);
    switch (serverType) {
    case ServerTypeMlsd:
        return IsMlsdFolderLine(line);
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
