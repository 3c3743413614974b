#pragma once

// One column of the tree-list control: its title, width, alignment and
// whether it is shown. Copied by value everywhere.

#include <wx/defs.h>
#include <wx/object.h>
#include <wx/string.h>

class qorTreeListColumnInfo : public wxObject {
public:
    explicit qorTreeListColumnInfo(const wxString& text = wxString(), int width = 100, int flag = wxALIGN_LEFT,
                                   int image = -1, int selectedImage = -1, bool shown = true, bool edit = false)
        : text(text), width(width), flag(flag), image(image), selectedImage(selectedImage), shown(shown), edit(edit)
    {
    }
    qorTreeListColumnInfo(const qorTreeListColumnInfo&) = default;
    qorTreeListColumnInfo& operator=(const qorTreeListColumnInfo&) = default;
    ~qorTreeListColumnInfo() override = default;

    // The room the column takes on screen: its width when shown, else 0.
    int GetEffectiveWidth() const { return shown ? width : 0; }

    wxString text;
    int width;
    int flag;           // wxALIGN_LEFT, wxALIGN_RIGHT or wxALIGN_CENTER
    int image;          // carried, not painted
    int selectedImage;  // carried, not painted
    bool shown;
    bool edit;          // carried, not used
};
