/*
 * Cross-casts wxTheApp's top window to the interface, giving null before the application exists.
 */
#include "views/ovOutputHost.h"

#include <wx/app.h>
#include <wx/window.h>

ovOutputHost* FindOutputHost()
{
    return wxTheApp == nullptr ? nullptr : dynamic_cast<ovOutputHost*>(wxTheApp->GetTopWindow());
}
