// The Windows server layout: "03-05-10  02:30PM  <DIR>  My Folder".
#include "protocols/ListFields.h"
#include "protocols/ListParsers.h"

namespace qor {

bool ParseDosLine(const ListLineContext& context, ListLineRecord& record, std::string_view line)
{
    if (!ReadNameToEnd(line, context.NameColumn(3), record))
        return false;
    std::string_view field;
    if (GetField(line, " ", 2, field) >= 0 && field.size() > 1 && (field[1] == 'd' || field[1] == 'D'))
        record.isDirectory = true;
    if (GetField(line, " ", context.SizeColumn(2), field) >= 0)
        record.size = ReadInt64(field);

    record.day = 1;
    record.hour = 12;
    record.minute = 0;
    record.second = 0;
    std::string_view date;
    if (GetField(line, " ", 0, date, 20) >= 0) {
        GetFieldInt(date, "-", 0, record.month);
        GetFieldInt(date, "-", 1, record.day);
        if (date.size() > 6)
            record.year = YearRuleY1(ReadInt(date.substr(6, 2)));
    }
    std::string_view time;
    if (GetField(line, " ", 1, time) >= 0) {
        GetFieldInt(time, ":", 0, record.hour);
        if (time.size() > 3)
            record.minute = ReadInt(time.substr(3, 2));
        if (time.size() > 5) {
            const char half = time[5];
            if ((half == 'P' || half == 'p') && record.hour < 12)
                record.hour += 12;
            else if ((half == 'A' || half == 'a') && record.hour == 12)
                record.hour = 0;
        }
    }
    return true;
}

}  // namespace qor
