#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class NetQueueControl;
class NetQueueItem;
class NetTreeControl;
class wxBitmap;
class wxButton;
class wxBitmapButton;
class wxGauge;
class wxStaticTextBase;
class wxWindow;

namespace qor {

class NetworkManager;

// Makes the controls of the remote windows; a themed factory derives from
// it so that every remote control comes out themed. Keeps nothing: each
// control belongs to its parent window.
class ControlsObjectFactory {
public:
    virtual ~ControlsObjectFactory() = default;

    virtual NetTreeControl* CreateNetTreeControl(NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& position, const wxSize& size, long style);
    // The transfer queue's control: 500 x 300 whatever `position` and `size` ask.
    virtual NetQueueControl* CreateNetQueueControl(NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                                   const wxPoint& position, const wxSize& size);
    virtual NetQueueItem* CreateNetQueueItem(NetQueueControl* owner, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style);
    virtual wxStaticTextBase* CreateStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                           const wxPoint& position, const wxSize& size, long style);
    virtual wxGauge* CreateGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& position,
                                 const wxSize& size, long style);
    virtual wxBitmapButton* CreateBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                               const wxPoint& position, const wxSize& size);
    virtual wxButton* CreateButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                                   const wxSize& size, long style);
};

}  // namespace qor
