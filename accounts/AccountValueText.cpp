/*
 * Gives the settings store's converters, which write through a reference, a form that returns the
 * result; each local starts at a fixed default.
 */
#include "accounts/AccountValueText.h"

#include "config/ConfigValueText.h"

bool ParseBool(const wxString& text)
{
    bool flag = true;
    // Two arguments pick the config overload, so this does not call itself.
    ParseBool(text, flag);
    return flag;
}

wxArrayString SplitBarSeparated(const wxString& text)
{
    wxArrayString items;
    TextToList(text, items);
    return items;
}

wxString JoinBarSeparated(const wxArrayString& items)
{
    wxString text;
    JoinBarSeparated(items, text);
    return text;
}

int32_t ParseInt32(const wxString& text)
{
    int32_t value = 0;
    TextToInt(text, value);
    return value;
}
