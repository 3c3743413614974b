// The entry of the extractor program.

#include <wx/app.h>
#include <wx/log.h>

#include "extractor/PelmundApp.h"

wxIMPLEMENT_APP_NO_MAIN(PelmundApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
