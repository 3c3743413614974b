/*
 * Turns what a wxDir traversal reports into NetFileItem entries, appended in the order of the
 * callbacks to a deque that the creator owns and must keep alive.
 */
#include "Net/SingleDirTraverser.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace qor {

namespace {

void SetTime(NetFileItem& item, const wxFileName& name)
{
    item.Modified = name.GetModificationTime();
    item.ModifiedText = item.Modified.IsValid() ? item.Modified.Format("%x") : wxString();
}

}  // namespace

wxDirTraverseResult SingleDirTraverser::OnFile(const wxString& path)
{
    const wxFileName name(path);
    NetFileItem item;
    item.Name = name.GetFullName();
    if (item.Name.StartsWith("."))
        return wxDIR_CONTINUE;
    item.Kind = FileItemTypeFile;
    item.KindText = _("File");
    const wxULongLong size = name.GetSize();
    // An unreadable size is listed as 0, since wxInvalidSize would turn negative in the cast.
    item.Size = size == wxInvalidSize ? 0 : static_cast<int64_t>(size.GetValue());
    SetTime(item, name);
    item.Folder = name.GetPath(wxPATH_GET_VOLUME);
    item.FullPath = path;
    m_items->push_back(item);
    return wxDIR_CONTINUE;
}

wxDirTraverseResult SingleDirTraverser::OnDir(const wxString& path)
{
    // DirName takes the whole path as directories, so for "/a/b" the last one, "b", is the name; a
    // plain wxFileName would take "b" for a file.
    const wxFileName folder = wxFileName::DirName(path);
    NetFileItem item;
    item.Name = folder.GetDirs().empty() ? wxString() : folder.GetDirs().Last();
    if (item.Name.StartsWith("."))
        return wxDIR_IGNORE;
    item.Kind = FileItemTypeDirectory;
    item.KindText = _("Folder");
    SetTime(item, folder);
    item.Folder = folder.GetPath(wxPATH_GET_VOLUME);
    item.FullPath = folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    m_items->push_back(item);
    return wxDIR_IGNORE;
}

}  // namespace qor
