#pragma once

#include <cstdint>

#include <wx/dynarray.h>
#include <wx/string.h>

#include "FindWhat/OutputWindowMessage.h"

// Where the find-in-files steps send each line of output: a found file, a
// matching line with its hit columns, a count or a message.
class FindLineSink {
public:
    virtual ~FindLineSink() = default;
    virtual void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                             int64_t value, int flags, const wxString& extra = wxString(), bool flush = false,
                             int param1 = 0, int param2 = 0) = 0;
    // A line already made into a row, with OutputMatch's `flush`: a sink
    // that keeps rows takes its texts over instead of copying them.
    virtual void OutputRow(OUTWINSTRUCT&& row, bool flush)
    {
        OutputMatch(row.Path, row.Text, row.Line, row.Columns, row.Value, row.Flags, row.Extra, flush, row.Param1,
                    row.Param2);
    }

protected:
    // OutputMatch's fields as one row.
    static OUTWINSTRUCT MakeRow(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                                int64_t value, int flags, const wxString& extra, int param1, int param2)
    {
        OUTWINSTRUCT row;
        row.Text = text;
        row.Path = path;
        row.Flags = flags;
        row.Line = line;
        row.Value = value;
        row.Columns = columns;
        row.Extra = extra;
        row.Param1 = param1;
        row.Param2 = param2;
        return row;
    }
};
