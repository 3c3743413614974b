// Lines of facts as RFC 3659 gives them: "type=file;size=2048;modify=...; name".
#include "protocols/ListFields.h"
#include "protocols/ListLineParser.h"
#include "protocols/ListParsers.h"

namespace qor {

namespace {

// A fact is "name=value", its name not empty.
bool IsFact(std::string_view fact)
{
    const size_t equals = fact.find('=');
    return equals != 0 && equals != std::string_view::npos;
}

// Facts are "name=value;" each, or none at all: a line of other text before
// its first blank is no entry, whatever follows.
bool AreFacts(std::string_view facts)
{
    while (!facts.empty()) {
        const size_t end = facts.find(';');
        if (end == std::string_view::npos || !IsFact(facts.substr(0, end)))
            return false;
        facts.remove_prefix(end + 1);
    }
    return true;
}

// The type of the folder listed, or of its parent: no entry of it.
bool IsFolderItselfType(std::string_view type)
{
    return EqualsNoCase(type, "cdir") || EqualsNoCase(type, "pdir");
}

}  // namespace

bool IsMlsdFolderLine(std::string_view line)
{
    const std::string_view facts = line.substr(0, line.find(' '));
    return facts.size() < line.size() && AreFacts(facts) && IsFolderItselfType(GetFact(facts, "type="));
}

bool StartsWithMlsdFact(std::string_view line)
{
    const size_t end = line.find(';');
    const std::string_view fact = line.substr(0, end);
    return end != std::string_view::npos && IsFact(fact) && fact.find(' ') == std::string_view::npos;
}

bool ParseMlsdLine(const ListLineContext&, ListLineRecord& record, std::string_view line)
{
    record.Clear();
    // The facts end at the first blank; everything after it is the name, as
    // the server has it: blanks at its start and " -> " inside it included.
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    // A name may be empty: the row is then an entry of no name.
    record.name.assign(line.substr(blank + 1));

    const std::string_view facts = line.substr(0, blank);
    if (!AreFacts(facts))
        return false;
    // Fact values such as the "type" are compared without regard to case.
    const std::string_view type = GetFact(facts, "type=");
    // The listed folder itself and its parent are no entries of it.
    if (IsFolderItselfType(type))
        return false;
    record.isDirectory = EqualsNoCase(type, "dir");
    record.isLink = StartsWithNoCase(type, "OS.unix=symlink") || StartsWithNoCase(type, "OS.unix=slink");
    record.size = ReadInt64(GetFact(facts, "size="));
    record.permissions = ReadInt(GetFact(facts, "UNIX.mode="));

    const std::string_view modify = GetFact(facts, "modify=");
    if (modify.size() >= 14) {
        record.year = ReadInt(modify.substr(0, 4));
        record.month = ReadInt(modify.substr(4, 2));
        record.day = ReadInt(modify.substr(6, 2));
        record.hour = ReadInt(modify.substr(8, 2));
        record.minute = ReadInt(modify.substr(10, 2));
        record.second = ReadInt(modify.substr(12, 2));
        record.isUtc = true;  // RFC 3659 times are UTC
    }
    return true;
}

}  // namespace qor
