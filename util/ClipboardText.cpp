/*
 * Hands the clipboard a newly allocated text object, which it then owns.
 */
#include "util/ClipboardText.h"

#include <wx/clipbrd.h>

bool CopyTextToClipboard(const wxString& text)
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}
