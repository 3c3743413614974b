/*
 * Turns milliseconds into display text: 1500 takes the seconds form, 60000 gives "00:01:00".
 */
#include "search/ElapsedTime.h"

#include <wx/datetime.h>

bool FormatElapsedTime(std::int64_t milliseconds, wxString& text, bool& inSeconds)
{
    if (milliseconds < 60000) {
        // FromCDouble writes a '.' whatever the locale.
        text = wxString::FromCDouble(static_cast<double>(milliseconds) / 1000.0, 2);
        inSeconds = true;
    } else {
        text = wxTimeSpan::Milliseconds(milliseconds).Format("%H:%M:%S");
        inSeconds = false;
    }
    return true;
}
