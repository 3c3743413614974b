/*
 * Keeps the ordered paths of a search and mirrors them in an optional view whose row numbers equal
 * the indexes in m_paths. Changes go to m_paths and the view and are saved to the configuration,
 * under the mode stored there at that moment. Candidates are expected to pass CheckPath before
 * AddPath; typed server addresses first go through AddUrlPath. Remote places are stored in a
 * prefixed form with an account id, while rows and tooltips show only the address. Without a view
 * the list still works, but messages and selection fall away.
 */
#include "dialogs/SearchLocationList.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/uri.h>

#include "Net/NetManager.h"
#include "config/ovConfig.h"
#include "dialogs/SearchLocationView.h"
#include "dialogs/SetupPathRules.h"
#include "platform/Mounts.h"
#include "util/RemoteSearchPath.h"
#include "util/ovUtil.h"

namespace {

// A remote path is stored as this prefix, the account id, "::" and the address. AddUrlPath writes
// that form and GetDisplayText takes it apart.
const wxString kRemotePrefix = "QORNET::";

// The mode is read anew on each call, so checking and saving follow a mode switch at once.
bool IsFindFilesMode()
{
    return ovConfig::Get()->Getmode() == 0;
}

// The path without one trailing separator; the root keeps it, and so does a
// remote path, whose trailing "/" says that it names a folder to search.
wxString WithoutTrailingSeparator(const wxString& path)
{
    if (path == wxString(wxFILE_SEP_PATH) || path.StartsWith(kRemotePrefix))
        return path;
    return ovUtil::AdjustBackslash(path, false, false);
}

// The address without the password of its user part: a password typed into
// an address is neither stored nor shown.
wxString WithoutPassword(const wxString& url)
{
    const size_t authority = url.find("://") + 3;
    const size_t end = std::min(url.find('/', authority), url.length());
    // The search runs backwards from the end of the authority, so a password that holds an "@"
    // itself is still cut out whole.
    const size_t at = url.rfind('@', end);
    if (at == wxString::npos || at < authority)
        return url;
    const size_t colon = url.find(':', authority);
    if (colon == wxString::npos || colon > at)
        return url;
    return url.Left(colon) + url.Mid(at);
}

// Whether the folder lies on a fixed local disk or in memory.
bool IsOnFixedVolume(const wxString& folder)
{
    platform::MountEntry best;
    // The longest mount point that contains the folder wins: for "/mnt/usb/a", "/mnt/usb" beats
    // "/". On equal length the later entry replaces the earlier one.
    for (const platform::MountEntry& entry : platform::ReadMounts())
        if (IsInsideFolder(entry.mountPoint, folder) && entry.mountPoint.length() >= best.mountPoint.length())
            best = entry;
    if (best.type == "tmpfs" || best.type == "ramfs")
        return true;
    const std::vector<wxString> fixed = platform::ListFixedVolumes();
    return std::find(fixed.begin(), fixed.end(), best.mountPoint) != fixed.end();
}

}  // namespace

bool SearchLocationList::CheckPath(const wxString& candidate, bool showMessages) const
{
    // Zero means accepted. Find-files mode also lets an existing plain file through; the other
    // mode admits a file only as a zip or tar archive.
    int accepted = ovUtil::CheckFileName(candidate.wc_str());
    if (IsFindFilesMode()) {
        if (accepted != 0 && !wxFileExists(candidate)) {
            Refuse(_("The path specified does not exist."), showMessages);
            return false;
        }
    } else {
        const int kind = ovUtil::IsArchiveFile(candidate);
        if ((kind == OV_ARCHIVE_ZIP || kind == OV_ARCHIVE_TAR) && wxFileExists(candidate))
            accepted = 0;
        if (accepted != 0) {
            Refuse(_("The folder path specified does not exist."), showMessages);
            return false;
        }
    }
    // Both modes compare the path as it will be stored, so that "/data/"
    // does not pass beside "/data".
    const wxString compared = NormalizeLocalPath(candidate);
    for (const wxString& path : m_paths) {
        if (NormalizeLocalPath(path) == compared) {
            Refuse(_("Duplicate folder path. Please add another path."), showMessages);
            return false;
        }
    }
    return true;
}

void SearchLocationList::Refuse(const wxString& message, bool showMessages) const
{
    if (showMessages && m_view != nullptr)
        m_view->ShowMessage(message, false);
}

bool SearchLocationList::AddPath(const wxString& path)
{
    const wxString stored = WithoutTrailingSeparator(path);
    m_paths.Insert(stored, 0);
    // The whole list is written, so the new path has to be in m_paths before this call.
    Save();
    if (m_view != nullptr) {
        m_view->InsertRow(0, GetDisplayText(stored));
        SelectOnly(0);
        RefitItems(-1);
    }
    return true;
}

wxString SearchLocationList::AddUrlPath(const wxString& text) const
{
    if (!text.StartsWith("ftp://") && !text.StartsWith("ftps://") && !text.StartsWith("sftp://"))
        return text;
    // Without a net manager the id stays empty, and the user gets the same message as for an
    // unknown server.
    const wxString id = m_netManager != nullptr ? m_netManager->FindAccountIdForURL(text) : wxString();
    if (id.empty()) {
        if (m_view != nullptr)
            m_view->ShowMessage(_("Unable to find an FTP account that matches this server:\n\n") +
                                    wxURI(text).GetServer() +
                                    _("\n\nPlease correct the url or add an FTP account that uses this server."),
                                true);
        return wxString();
    }
    return kRemotePrefix + id + "::" + WithoutPassword(text);
}

void SearchLocationList::AddRemotePath()
{
    if (m_netManager == nullptr)
        return;
    qor::NetCommandInfo info;
    info.ButtonFlags = 3;
    // The two modes differ only in bit 0x02.
    info.OptionFlags = IsFindFilesMode() ? 0x1E : 0x1C;
    info.OpenLabel = _("Add");
    m_netManager->ShowFileDialog(nullptr, info);
    // The choice is read back from the manager after the dialog; an empty path adds nothing.
    const wxString chosen = m_netManager->GetLastChosenPath();
    if (chosen.empty())
        return;
    const wxString qualified = m_netManager->MakeQualifiedPath(m_netManager->GetLastChosenAccountId(), chosen);
    if (CheckPath(qualified, true))
        AddPath(qualified);
}

void SearchLocationList::Reset()
{
    m_paths.Clear();
    Save();
    if (m_view != nullptr)
        m_view->DeleteAllRows();
}

void SearchLocationList::LoadFindFilesPaths()
{
    LoadPaths(ovConfig::Get()->GetSearchFWPaths());
}

void SearchLocationList::LoadFindDuplicatesPaths()
{
    LoadPaths(ovConfig::Get()->GetSearchFDPaths());
}

void SearchLocationList::LoadPaths(const wxArrayString& saved)
{
    // The saved list stays as it is: loading one mode's list while another
    // mode is stored must not write it into the other mode's list.
    m_paths.Clear();
    if (m_view != nullptr)
        m_view->DeleteAllRows();
    wxArrayString sorted = saved;
    // Sorting upwards and inserting each path at the front leaves the list in descending order:
    // saved a, c, b becomes c, b, a.
    sorted.Sort();
    for (const wxString& path : sorted) {
        const wxString stored = WithoutTrailingSeparator(path);
        m_paths.Insert(stored, 0);
        if (m_view != nullptr)
            m_view->InsertRow(0, GetDisplayText(stored));
    }
    if (m_view != nullptr && !m_paths.empty()) {
        SelectOnly(0);
        RefitItems(-1);
    }
}

void SearchLocationList::Save() const
{
    if (IsFindFilesMode())
        ovConfig::Get()->SetSearchFWPaths(m_paths);
    else
        ovConfig::Get()->SetSearchFDPaths(m_paths);
}

wxString SearchLocationList::GetPath(int row) const
{
    // The sign is tested before the cast, since a negative row would turn into a huge index.
    return row >= 0 && static_cast<size_t>(row) < m_paths.size() ? m_paths[row] : wxString();
}

wxString SearchLocationList::GetDisplayText(const wxString& path)
{
    if (!path.StartsWith(kRemotePrefix))
        return path;
    const wxString rest = path.Mid(kRemotePrefix.length());
    const size_t separator = rest.find("::");
    return separator == wxString::npos ? rest : rest.Mid(separator + 2);
}

void SearchLocationList::RefitItems(int width)
{
    if (m_view == nullptr || m_view->GetRowCount() == 0)
        return;
    // One average character and 4 pixels are held back: width 300 with 7-pixel characters leaves
    // 289 for the text. A width of -1 gives a negative value.
    const int fitted = width - m_view->GetAverageCharWidth() - 4;
    ovUtil util;
    for (size_t row = 0; row < m_paths.size() && row < m_view->GetRowCount(); ++row) {
        // Each pass starts from the stored path, not from the row's present text, so a row
        // shortened earlier regains its text when the list grows wider.
        wxString text = GetDisplayText(m_paths[row]);
        util.AbbreviatePath(text, fitted, m_view->GetMeasurer());
        m_view->SetRowText(row, text);
    }
}

bool SearchLocationList::BeginEditItem(int row)
{
    const wxString path = GetPath(row);
    // A remote row shows neither its prefix nor its account id, so text edited there could not be
    // turned back into the stored path.
    if (path.empty() || path.StartsWith(kRemotePrefix) || m_view == nullptr)
        return false;
    // The row may be showing a shortened text; editing has to start from the full path or the
    // "..." would end up in the result.
    m_view->SetRowText(row, path);
    return true;
}

bool SearchLocationList::ReplaceAt(int row, const wxString& path)
{
    if (row < 0 || static_cast<size_t>(row) >= m_paths.size())
        return false;
    const wxString stored = WithoutTrailingSeparator(path);
    m_paths[row] = stored;
    Save();
    if (m_view != nullptr) {
        // The row is replaced at the same index, which keeps the view aligned with m_paths; the
        // new row then has to be selected again.
        m_view->DeleteRow(row);
        m_view->InsertRow(row, GetDisplayText(stored));
        SelectOnly(row);
        RefitItems(-1);
    }
    return true;
}

bool SearchLocationList::RemoveAt(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_paths.size())
        return false;
    m_paths.RemoveAt(row);
    if (m_view != nullptr)
        m_view->DeleteRow(row);
    Save();
    // With no row left to point at, a tooltip of the removed path must not linger.
    if (m_paths.empty() && m_view != nullptr)
        m_view->SetRowToolTip(wxString());
    return true;
}

void SearchLocationList::RemoveSelected()
{
    if (m_paths.empty() || m_view == nullptr)
        return;
    size_t last = 0;
    for (size_t row = 0; row < m_paths.size();) {
        if (!m_view->IsRowSelected(row)) {
            ++row;
            continue;
        }
        // After a removal the next path slides into this index, so row is not advanced. List and
        // view shrink together, otherwise the selection test would look at the wrong path.
        m_paths.RemoveAt(row);
        m_view->DeleteRow(row);
        last = row;
    }
    Save();
    if (m_paths.empty())
        m_view->SetRowToolTip(wxString());
    else
        SelectOnly(last == m_paths.size() ? last - 1 : last);
}

void SearchLocationList::SelectOnly(size_t row)
{
    // Needs a view, which the callers check. Several rows can be selected at once, so all are
    // cleared first.
    for (size_t other = 0; other < m_view->GetRowCount(); ++other)
        if (m_view->IsRowSelected(other))
            m_view->SelectRow(other, false);
    m_view->SelectRow(row, true);
}

void SearchLocationList::UpdateToolTip(int row)
{
    if (m_view == nullptr)
        return;
    // Shortening is recognised by the "..." in the row text, not by measuring again.
    const bool shortened = row >= 0 && static_cast<size_t>(row) < m_view->GetRowCount() &&
                           m_view->GetRowText(row).Contains("...");
    m_view->SetRowToolTip(shortened ? GetDisplayText(GetPath(row)) : wxString());
}

int SearchLocationList::GetSelectionState() const
{
    if (m_paths.empty())
        return stateEmpty;
    // Without a view a filled list reports stateNoneSelected.
    for (size_t row = 0; m_view != nullptr && row < m_view->GetRowCount(); ++row)
        if (m_view->IsRowSelected(row))
            return stateSomeSelected;
    return stateNoneSelected;
}

bool SearchLocationList::Enable(bool enable)
{
    return m_view != nullptr && m_view->EnableRows(enable);
}

bool SearchLocationList::HasPathsOffFixedDrives()
{
    if (!IsFindFilesMode())
        return false;
    // Being static, this reads the saved list rather than the m_paths of some panel.
    for (const wxString& path : ovConfig::Get()->GetSearchFWPaths()) {
        if (IsRemoteSearchPath(path))
            return true;
        // Entries that are not existing folders, plain files among them, are passed over without a
        // volume lookup.
        if (wxDirExists(path) && !IsOnFixedVolume(path))
            return true;
    }
    return false;
}
