#pragma once

// The controls factory the program gives the network manager: every remote
// tree, transfer queue, queue row, text, gauge and button it makes is the
// themed control of that kind, so the remote windows follow the theme.

#include "netui/ControlsObjectFactory.h"

class ovThemedControlsObjectFactory : public qor::ControlsObjectFactory {
public:
    // Without a border whatever `style` asks.
    NetTreeControl* CreateNetTreeControl(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                         const wxPoint& position, const wxSize& size, long style) override;
    // At the position and size asked, without a border.
    NetQueueControl* CreateNetQueueControl(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                           const wxPoint& position, const wxSize& size) override;
    wxStaticText* CreateStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                                   const wxSize& size, long style) override;
    wxGauge* CreateGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& position, const wxSize& size,
                         long style) override;
    wxBitmapButton* CreateBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                       const wxPoint& position, const wxSize& size) override;
    wxButton* CreateButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                           const wxSize& size, long style) override;
    NetQueueItem* CreateNetQueueItem(NetQueueControl* owner, wxWindowID id, const wxPoint& position,
                                     const wxSize& size, long style) override;
};
