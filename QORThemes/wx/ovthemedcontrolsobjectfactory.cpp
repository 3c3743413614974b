/*
 * Builds the themed control for each request and returns it through the plain base type, so
 * callers need not know the themed classes. The factory keeps no state and no list of what it
 * made: each control is created with new and belongs to its parent window, which deletes it with
 * its other children. Where a constructor takes a theme style, it gets 0.
 */
#include "QORThemes/wx/ovthemedcontrolsobjectfactory.h"

#include "QORThemes/wx/qornetqueuecontrol.h"
#include "QORThemes/wx/qornetqueueitem.h"
#include "QORThemes/wx/qornettreecontrol.h"
#include "QORThemes/wx/qorsimplecontrols.h"

using namespace qorThemes;

NetTreeControl* ovThemedControlsObjectFactory::CreateNetTreeControl(qor::NetworkManager* manager, wxWindow* parent,
                                                                    wxWindowID id, const wxPoint& position,
                                                                    const wxSize& size, long style)
{
    // Clearing the whole border mask first matters because border styles are separate bits: with
    // wxBORDER_SUNKEN in the style, adding wxBORDER_NONE alone would leave both set. The other
    // style bits pass through unchanged.
    return new qorNetTreeControl(0, manager, parent, id, position, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE);
}

NetQueueControl* ovThemedControlsObjectFactory::CreateNetQueueControl(qor::NetworkManager* manager, wxWindow* parent,
                                                                      wxWindowID id, const wxPoint& position,
                                                                      const wxSize& size)
{
    // The caller has no say in the style, so both scrollbars are asked for here. The control also
    // receives this factory, which therefore has to stay alive as long as the control may use it.
    return new qorNetQueueControl(0, this, manager, parent, id, position, size,
                                  wxVSCROLL | wxHSCROLL | wxBORDER_NONE);
}

wxStaticText* ovThemedControlsObjectFactory::CreateStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                                              const wxPoint& position, const wxSize& size, long style)
{
    return new qorStaticText(parent, id, label, position, size, style);
}

wxGauge* ovThemedControlsObjectFactory::CreateGauge(wxWindow* parent, wxWindowID id, int range,
                                                    const wxPoint& position, const wxSize& size, long style)
{
    return new qorGauge(0, parent, id, range, position, size, style);
}

wxBitmapButton* ovThemedControlsObjectFactory::CreateBitmapButton(wxWindow* parent, wxWindowID id,
                                                                  const wxBitmap& bitmap, const wxPoint& position,
                                                                  const wxSize& size)
{
    // The interface has no style parameter, so the style is fixed here.
    return new qorBitmapButton(parent, id, bitmap, position, size, wxBU_AUTODRAW);
}

wxButton* ovThemedControlsObjectFactory::CreateButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                                      const wxPoint& position, const wxSize& size, long style)
{
    // This constructor overload supplies theme style 0 itself.
    return new qorButton(parent, id, label, position, size, style);
}

NetQueueItem* ovThemedControlsObjectFactory::CreateNetQueueItem(NetQueueControl* owner, wxWindowID id,
                                                                const wxPoint& position, const wxSize& size,
                                                                long style)
{
    // The owning queue control takes the place of the parent window.
    return new qorNetQueueItem(0, owner, id, position, size, style);
}
