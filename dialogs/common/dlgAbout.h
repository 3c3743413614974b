#pragma once

// The About box: the program icon, the version block, contact links and a
// collapsed pane that credits the projects the program is built on.

#include "dialogs/common/ovDialog.h"

class wxStaticBitmap;
class wxTextCtrl;

enum {
    ID_ABOUT_DIALOG = 10000,
    ID_ABOUT_MAIL = 10002,
    ID_ABOUT_PRODUCT_SITE = 10003,
    ID_ABOUT_OPENSSL = 10004,
    ID_ABOUT_WXWIDGETS = 10005,
    ID_ABOUT_WXWIDGETS_LICENSE = 10006,
    ID_ABOUT_CURL = 10007,
    ID_ABOUT_CURL_LICENSE = 10008,
    ID_ABOUT_LIBSSH2_LICENSE = 10009,
    ID_ABOUT_LIBSSH2 = 10010,
    ID_ABOUT_LICENSED_SOFTWARE = 10092,
    ID_ABOUT_OPENSSL_LICENSE = 10095,
    ID_ABOUT_COMPANY_SITE = 10770,
};

class dlgAbout : public ovDialog {
public:
    dlgAbout() = default;
    dlgAbout(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    // The 48-pixel program icon for "../resource/images/ov.xpm", else the null bitmap.
    static wxBitmap GetBitmapResource(const wxString& name);

    // The version block: each "%s" of `format` in turn takes the edition, the
    // version and the build time; any other "%" stays as it is.
    static wxString FillVersionBlock(const wxString& format, const wxString& edition, const wxString& version,
                                     const wxString& built);

    wxTextCtrl* GetVersionControl() const { return m_version; }

private:
    void CreateControls();
    void OnVersionSize(wxSizeEvent& event);

    wxStaticBitmap* m_icon = nullptr;
    wxTextCtrl* m_version = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgAbout);
};
