#pragma once

// The tree of the folder-browse dialog: the toolkit's directory control that
// keeps the dialog's "File/Folder:" field and its chosen path up to date with
// the selected item, and lays its tree out below a 3-pixel margin.

#include <wx/treectrl.h>
#include <wx/dirctrl.h>

class wxTreeCtrl;

// What the tree writes into its dialog; the dialog that holds the tree's
// owner panel implements it.
class BrowseFolderFields {
public:
    virtual ~BrowseFolderFields() = default;
    // The "File/Folder:" field, set so that it reports the change.
    virtual void SetFileFolderText(const wxString& text) = 0;
    virtual void SetChosenPath(const wxString& path) = 0;
};

class ovBrowseFolderCtrl : public wxGenericDirCtrl {
public:
    ovBrowseFolderCtrl(wxWindow* parent, wxWindowID id, const wxString& dir, const wxString& filter,
                       int defaultFilter, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(300, 200),
                       long style = long{wxBORDER_SUNKEN} | wxDIRCTRL_EDIT_LABELS | wxDIRCTRL_3D_INTERNAL,
                       const wxString& name = "treeCtrl");
    ~ovBrowseFolderCtrl() override = default;

    // The selected item's name; "/" for the root; empty without a selection.
    wxString GetLabel() const override;
    // The selected item's full path; empty without a selection.
    wxString GetPath() const override;

protected:
    void DoResize() override;

private:
    void OnTreeActivity(wxEvent& event);
    void UpdateDialog();

    wxTreeCtrl* m_treeControl = nullptr;
    wxWindow* m_ownerPanel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
