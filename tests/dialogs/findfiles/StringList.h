#pragma once

#include <initializer_list>

#include <wx/arrstr.h>

// A list of texts written in place.
inline wxArrayString StringList(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}
