/*
 * Turns a drop into additions to one of the host's two find location lists. The data is fetched
 * into the object given to the base class, its paths go on to the drop handler, and that handler
 * looks for the host and picks the list by search mode.
 */
#include "dialogs/explorer/ovDropTarget.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "config/ovConfig.h"
#include "dialogs/explorer/EntryOperations.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "netui/RemotePathsDataObject.h"

ovDropTarget::ovDropTarget(wxWindow* owner) : wxDropTarget(new RemotePathsDataObject), m_owner(owner) {}

wxDragResult ovDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult result)
{
    // GetData fills the data object, so it has to succeed before the paths are read.
    if (!GetData())
        return wxDragNone;
    const auto* data = static_cast<RemotePathsDataObject*>(GetDataObject());
    return OnDropFiles(x, y, data->GetPaths()) ? result : wxDragNone;
}

bool ovDropTarget::OnDropFiles(wxCoord /*x*/, wxCoord /*y*/, const wxArrayString& paths)
{
    if (m_owner == nullptr)
        return false;
    // A window inside a dialog has that dialog as its top-level parent, which may be no host; the
    // application's top window is tried next.
    auto* host = dynamic_cast<ExplorerHost*>(wxGetTopLevelParent(m_owner));
    if (host == nullptr)
        host = dynamic_cast<ExplorerHost*>(wxTheApp->GetTopWindow());
    if (host == nullptr)
        return false;
    SearchLocationList& list = host->GetSearchLocationList(ovConfig::Get()->Getmode() == 0 ? 0 : 1);
    for (const wxString& path : paths)
        AddToFindLocations(list, path);
    return true;
}
