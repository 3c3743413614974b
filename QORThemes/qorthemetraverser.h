#pragma once

// Lists the theme files of one folder: entries named "*.bn-theme" (the
// extension in this case only), hidden ones included. Sub-folders are not
// entered; one named like a theme file is listed, so that its reader tells
// the user it is no theme file.

#include <wx/arrstr.h>
#include <wx/dir.h>

namespace qorThemes {

class qorThemeTraverser : public wxDirTraverser {
public:
    wxDirTraverseResult OnFile(const wxString& filename) override;
    wxDirTraverseResult OnDir(const wxString& dirname) override;

    // Full paths, in the order the folder gave them.
    wxArrayString files;
};

}  // namespace qorThemes
