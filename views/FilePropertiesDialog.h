#pragma once

// A read-only look at one file or folder: name, folder, kind, size, times,
// permissions and owner, read without following a symbolic link.

#include <utility>
#include <vector>

#include <wx/dialog.h>

// The dialog's lines as (label, value); empty when the path cannot be read.
std::vector<std::pair<wxString, wxString>> FilePropertyLines(const wxString& path);

class FilePropertiesDialog : public wxDialog {
public:
    FilePropertiesDialog(wxWindow* parent, const wxString& path);
};
