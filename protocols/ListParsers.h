#pragma once

#include <string_view>

#include "protocols/ListLineRecord.h"
#include "protocols/ListParserState.h"

// The parsers of the listing layouts, called only by ParseListLine, and the
// rules they share.
namespace qor {

struct ListLineContext {
    ListParserState& state;
    bool filterSet;
    int nameIndex;  // -1: the parser's own column
    int sizeIndex;

    int NameColumn(int own) const { return nameIndex >= 0 ? nameIndex : own; }
    int SizeColumn(int own) const { return sizeIndex >= 0 ? sizeIndex : own; }
};

bool ParseDosLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseUnixLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseUnixNumericDateLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseUnixFixedColumnsLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseAixLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseAs400Line(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseNameOnlyLine(const ListLineContext& context, bool bs2000, ListLineRecord& record, std::string_view line);
bool ParseHp3000Line(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseMvsLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseVmsLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseOs9000Line(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseVosLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseTandemLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);
bool ParseMlsdLine(const ListLineContext& context, ListLineRecord& record, std::string_view line);

// Common rules.
bool IsLinkLine(std::string_view line);  // holds " -> "
// The type letter of a row's 10-character mode column ('-' a file, 'd' a
// folder, 'l' a link, ...); 0 for a row without one.
char ModeTypeOf(std::string_view line);
// A link by its mode column's type letter; by " -> " for rows without one.
bool IsLinkRow(std::string_view line);
// Adds the "rwx" bits of a 10-character field 0; a leading 'l' marks a link
// when `lMarksLink`.
void ReadPermissions(std::string_view line, ListLineRecord& record, bool lMarksLink);
// The name from `column` to the end of the line, whole, when the line is no
// link; a link's name ends before its arrow. False when the line ends
// before the name could begin; a line whose column before the name ends in
// a separator with nothing after it gives an empty name.
// With `oneSeparator` the name begins after the single separator that ends
// the column before it (a Unix long listing), and any further blanks are the
// name's own; otherwise at column `column`'s first character.
bool ReadNameToEnd(std::string_view line, int column, ListLineRecord& record, bool oneSeparator = false);
// The field alone as the name; a line of one word is that word.
bool ReadNameField(std::string_view line, std::string_view delimiters, int column, ListLineRecord& record);
// Up to `parts` of "hh:mm:ss" split at `delimiters` into hour, minute and
// second, each only when the one before it was there.
void ReadTime(std::string_view text, std::string_view delimiters, int parts, ListLineRecord& record);
// GetField of a line read as if a blank ended it: a line of one word is
// that word.
int GetFieldPadded(std::string_view line, std::string_view delimiters, int index, std::string_view& field);

}  // namespace qor
