/*
 * Reads a path's metadata once with lstat, turns it into pairs of label and text, and shows each
 * pair as a row of the dialog. FilePropertyLines does the reading and needs no window; the
 * constructor only lays out what it returns. The values are a snapshot and do not follow later
 * changes to the file.
 */
#include "views/FilePropertiesDialog.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <wx/datetime.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "views/DuplicateRowLine.h"
#include "views/DuplicateRowModel.h"
#include "platform/FileNameConversion.h"

namespace {

// The mode comes from lstat, so a link to a folder reads as a symbolic link. Devices, sockets and
// pipes fall through to the last text.
wxString KindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return _("Symbolic link");
    if (S_ISDIR(mode))
        return _("Folder");
    return S_ISREG(mode) ? _("File") : _("Special file");
}

wxString TimeText(const timespec& time)
{
    // Only whole seconds are kept; "%c" is the locale's own date and time form.
    return wxDateTime(static_cast<time_t>(time.tv_sec)).Format("%c");
}

wxString OwnerText(uid_t uid, gid_t gid)
{
    // Both lookups give null for an id without an entry, as on a disk from another machine; the
    // number then stands in for the name, each side on its own.
    const passwd* user = ::getpwuid(uid);
    const group* team = ::getgrgid(gid);
    return (user != nullptr ? wxString::FromUTF8(user->pw_name) : wxString::Format("%u", uid)) + ":" +
           (team != nullptr ? wxString::FromUTF8(team->gr_name) : wxString::Format("%u", gid));
}

}  // namespace

std::vector<std::pair<wxString, wxString>> FilePropertyLines(const wxString& path)
{
    struct stat info;
    if (::lstat(platform::NativeName(path), &info) != 0)
        return {};
    // The name is what remains of the path behind the folder's length, so the folder has to be an
    // exact prefix of it.
    const wxString folder = FolderOfPath(path);
    return {
        {_("Name:"), path.Mid(folder.length())},
        {_("Folder:"), folder},
        {_("Kind:"), KindOf(info.st_mode)},
        {_("Size:"), FormatDuplicateSize(static_cast<std::uint64_t>(info.st_size)) +
                         wxString::Format(" (%lld)", static_cast<long long>(info.st_size))},
        {_("Modified:"), TimeText(info.st_mtim)},
        {_("Accessed:"), TimeText(info.st_atim)},
        {_("Changed:"), TimeText(info.st_ctim)},
        {_("Permissions:"), wxString::Format("%04o", static_cast<unsigned>(info.st_mode & 07777))},
        {_("Owner:"), OwnerText(info.st_uid, info.st_gid)},
    };
}

FilePropertiesDialog::FilePropertiesDialog(wxWindow* parent, const wxString& path)
    : wxDialog(parent, wxID_ANY, _("File properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);
    // No lines means lstat failed: the message takes their place, the grid stays empty and the OK
    // button is still added.
    const auto lines = FilePropertyLines(path);
    if (lines.empty())
        top->Add(new wxStaticText(this, wxID_STATIC, _("Unable to read ") + path), 0, wxALL, 10);
    for (const auto& [label, value] : lines) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, wxID_ANY, value, wxDefaultPosition, wxSize(360, -1),
                                 wxTE_READONLY | wxBORDER_NONE),
                  1, wxGROW);
    }
    top->Add(grid, 1, wxGROW | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxGROW | wxALL, 10);
    SetSizerAndFit(top);
}
