#pragma once

#include <wx/arrstr.h>
#include <wx/dataobj.h>

// Paths dragged between windows of the program. GTK hands a file list over
// as file:// addresses, and a drop target keeps only those that name local
// files, so remote paths ("QORNET::...") also travel in a private format of
// their own: UTF-8 text, one path per line. A drop target reads that format
// when the source offered it, else the file list.
class RemotePathsDataObject : public wxDataObjectComposite {
public:
    static const char* const kFormatName;  // "application/x-olvex-remote-paths"

    RemotePathsDataObject();

    // Offers `path` in both formats.
    void AddPath(const wxString& path);
    bool IsEmpty() const { return m_paths.empty(); }
    // What was added, or what a drop delivered.
    wxArrayString GetPaths() const;

private:
    wxFileDataObject* m_files;
    wxCustomDataObject* m_remote;
    wxArrayString m_paths;
};
