#pragma once

// Collects the full paths of the sub-folders of one folder, as the folder
// walk passes them, without descending into them.

#include <wx/arrstr.h>
#include <wx/dir.h>

class ovDirTraverser : public wxDirTraverser {
public:
    explicit ovDirTraverser(wxArrayString& folders) : m_folders(folders) {}

    wxDirTraverseResult OnFile(const wxString& /*path*/) override { return wxDIR_CONTINUE; }
    wxDirTraverseResult OnDir(const wxString& path) override
    {
        m_folders.Add(path);
        return wxDIR_IGNORE;
    }

private:
    wxArrayString& m_folders;
};
