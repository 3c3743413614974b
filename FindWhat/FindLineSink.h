#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <wx/dynarray.h>
#include <wx/string.h>

#include "FindWhat/OutputWindowMessage.h"

// Where the find-in-files steps send each line of output: a found file, a
// matching line with its hit columns, a count or a message.
class FindLineSink {
public:
    virtual ~FindLineSink() = default;
    virtual void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                             uint64_t value64, uint32_t flags, const wxString& lineText = wxString(),
                             bool flush = false, int value1 = -1, int value2 = -1) = 0;
    // A line already made into a row, with OutputMatch's `flush`: a sink
    // that keeps rows takes its texts over instead of copying them.
    virtual void OutputRow(OUTWINSTRUCT&& row, bool flush)
    {
        OutputMatch(row.groupText, row.text, row.lineNumber, row.positions, row.value64, row.flags, row.lineText, flush,
                    row.value1, row.value2);
    }

    // OutputMatch for a row of ASCII text given as its bytes, with its
    // columns: a sink that keeps rows as bytes takes them without a wxString.
    virtual void OutputAsciiLine(const wxString& path, std::string_view text, int64_t line,
                                 const std::vector<std::int32_t>& columns, uint64_t value64, uint32_t flags)
    {
        wxArrayInt spans;
        spans.reserve(columns.size());
        for (const std::int32_t column : columns)
            spans.Add(column);
        OutputMatch(path, wxString::FromAscii(text.data(), text.size()), line, spans, value64, flags);
    }

protected:
    // OutputMatch's fields as one row.
    static OUTWINSTRUCT MakeRow(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                                uint64_t value64, uint32_t flags, const wxString& lineText, int value1, int value2)
    {
        OUTWINSTRUCT row;
        row.text = text;
        row.groupText = path;
        row.flags = flags;
        row.lineNumber = line;
        row.value64 = value64;
        row.positions = columns;
        row.lineText = lineText;
        row.value1 = value1;
        row.value2 = value2;
        return row;
    }
};
