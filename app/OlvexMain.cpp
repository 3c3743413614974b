// The program's entry point: the toolkit's assertions stay silent and its
// own messages are limited before the application object exists.

#include <wx/app.h>
#include <wx/log.h>

#include "app/ovx.h"

wxIMPLEMENT_APP_NO_MAIN(OvxApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    const int code = wxEntry(argc, argv);
    return OvxApp::HandedOver() ? 0 : code;
}
