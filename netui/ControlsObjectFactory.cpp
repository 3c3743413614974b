/*
 * Creates the controls of the network interface in one place and fixes their window names and
 * validators. Each method returns a new object attached to the window it is given; in wxWidgets a
 * parent deletes its children, so callers must not delete the result themselves. The queue control
 * also receives the factory, which lets it create its own parts through the same methods.
 */
#include "netui/ControlsObjectFactory.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "netui/NetQueueControl.h"
#include "netui/NetQueueItem.h"
#include "netui/NetTreeControl.h"

namespace qor {

NetTreeControl* ControlsObjectFactory::CreateNetTreeControl(NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                                            const wxPoint& position, const wxSize& size, long style)
{
    return new NetTreeControl(manager, parent, id, position, size, style, wxDefaultValidator, "treeCtrl");
}

// Position and size are accepted but not passed on, so a caller's values have no effect. The
// factory hands itself over and must stay alive for as long as the control may use it.
NetQueueControl* ControlsObjectFactory::CreateNetQueueControl(NetworkManager* manager, wxWindow* parent,
                                                              wxWindowID id, const wxPoint&, const wxSize&)
{
    return new NetQueueControl(this, manager, parent, id);
}

// The parent must be a NetQueueControl, not just any window, and the item is given neither the
// manager nor the factory.
NetQueueItem* ControlsObjectFactory::CreateNetQueueItem(NetQueueControl* owner, wxWindowID id,
                                                        const wxPoint& position, const wxSize& size, long style)
{
    return new NetQueueItem(owner, id, position, size, style, "panel");
}

// The object is a wxStaticText, but callers see only what wxStaticTextBase offers.
wxStaticTextBase* ControlsObjectFactory::CreateStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                                      const wxPoint& position, const wxSize& size, long style)
{
    return new wxStaticText(parent, id, label, position, size, style, "staticText");
}

wxGauge* ControlsObjectFactory::CreateGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& position,
                                            const wxSize& size, long style)
{
    // `range` is the value at which the gauge is full: with a range of 200, a value of 50 fills a
    // quarter.
    return new wxGauge(parent, id, range, position, size, style, wxDefaultValidator, "gauge");
}

wxBitmapButton* ControlsObjectFactory::CreateBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                                          const wxPoint& position, const wxSize& size)
{
    // The style is fixed here, as the method has no parameter for it. The window name is the same
    // as in CreateButton, so tell such buttons apart by id and not by name.
    return new wxBitmapButton(parent, id, bitmap, position, size, wxBU_AUTODRAW, wxDefaultValidator, "button");
}

wxButton* ControlsObjectFactory::CreateButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                              const wxPoint& position, const wxSize& size, long style)
{
    return new wxButton(parent, id, label, position, size, style, wxDefaultValidator, "button");
}

}  // namespace qor
