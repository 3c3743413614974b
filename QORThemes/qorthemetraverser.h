#pragma once

// Lists the theme files of one folder: files named "*.bn-theme" (the
// extension in this case only), hidden ones included; sub-folders are not
// entered.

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
