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
    if (StartsWithNoCase(line, "total"))
        return true;
    std::string_view first, second;
    GetField(line, kBlankTab, 0, first);
    GetField(line, kBlankTab, 1, second);
    switch (serverType) {
    case ServerTypeMlsd: {
        const std::string_view type = GetFact(line.substr(0, line.find(' ')), "type=");
        return EqualsNoCase(type, "cdir") || EqualsNoCase(type, "pdir");
    }
    case ServerTypeVms:
        return StartsWithAny(line, {"Directory ", "Grand total"});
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
