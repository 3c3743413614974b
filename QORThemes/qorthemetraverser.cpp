#include "QORThemes/qorthemetraverser.h"

namespace qorThemes {

wxDirTraverseResult qorThemeTraverser::OnFile(const wxString& filename)
{
    if (filename.EndsWith(".bn-theme"))
        files.Add(filename);
    return wxDIR_CONTINUE;
}

wxDirTraverseResult qorThemeTraverser::OnDir(const wxString& dirname)
{
    OnFile(dirname);
    return wxDIR_IGNORE;
}

}  // namespace qorThemes
