/*
 * Turns the flag bits of a request into button states, and tests or formats the picked entries.
 * Every function works from its arguments alone and keeps nothing between calls. The setup uses
 * one show bit and one enable bit per button, and EnableFlagOfButton hands out the same enable
 * bits for later use.
 */
#include "netui/FileDialogRules.h"

#include <wx/intl.h>

namespace {

// Both tables are indexed by button: button 2 is shown by 0x10 and enabled by 0x20.
constexpr int kShowFlags[4] = {0x01, 0x04, 0x10, 0x40};
constexpr int kEnableFlags[4] = {0x02, 0x08, 0x20, 0x80};

}  // namespace

int EnableFlagOfButton(int index) { return kEnableFlags[index]; }

FileDialogButtons SetupFileDialogButtons(const qor::NetCommandInfo& info)
{
    FileDialogButtons buttons;
    const int flags = info.ButtonFlags;
    buttons.gaugeShown = (info.OptionFlags & 0x20) == 0;
    if (flags & 0x01) {
        buttons.labels[0] = info.OpenLabel;
        buttons.shown[0] = true;
    }
    buttons.enabled[0] = (flags & 0x02) != 0;
    // Any bit of the three action buttons also takes the open button away below. Flags 0x0F leave
    // only button 1 shown, although 0x01 asks for the open button.
    if (flags & 0xFC) {
        const wxString labels[3] = {info.FirstLabel, info.SecondLabel, info.ThirdLabel};
        // Option 0x02 without 0x04 makes the action buttons start disabled, whatever their enable
        // bits say.
        const bool pickAnyOnly = (info.OptionFlags & 0x02) && !(info.OptionFlags & 0x04);
        for (int i = 1; i < 4; ++i) {
            if (!(flags & kShowFlags[i]))
                continue;
            buttons.labels[i] = labels[i - 1];
            buttons.shown[i] = true;
            buttons.enabled[i] = (flags & kEnableFlags[i]) != 0 && !pickAnyOnly;
        }
        buttons.shown[0] = buttons.enabled[0] = false;
    }
    // No bits at all give a plain open button, and the gauge shows even with option 0x20.
    if (flags == 0) {
        buttons.shown[0] = buttons.enabled[0] = true;
        buttons.labels[0] = _("Open");
        buttons.gaugeShown = true;
    }
    return buttons;
}

bool IsArchiveName(const wxString& name)
{
    if (name.empty())
        return false;
    const wxString extension = name.AfterLast('.');
    if (extension.empty())
        return false;
    for (const char* archive : {"zip", "rar", "jar", "tar", "gz", "bz2", "tgz", "tbz", "tb2"})
        if (extension.CmpNoCase(archive) == 0)
            return true;
    return false;
}

bool IsAcceptableItem(const qor::NetFileItem& item, int optionFlags)
{
    if ((optionFlags & 0x02) && item.Kind == qor::FileItemTypeFile)
        return true;
    // With options 0x06 the files have already passed above, so this adds the folders.
    if (optionFlags & 0x04)
        return item.Kind == qor::FileItemTypeDirectory ||
               (item.Kind == qor::FileItemTypeFile && IsArchiveName(item.Name));
    return false;
}

wxString SelectionNameText(const std::vector<qor::NetFileItem>& items, bool withFolders, bool plainName)
{
    wxString text;
    for (const qor::NetFileItem& item : items) {
        if (item.Kind == qor::FileItemTypeDirectory && !withFolders)
            continue;
        if (plainName)
            text = item.Name;
        else
            text << (text.empty() ? "" : " ") << '"' << item.Name << '"';
    }
    return text;
}
