/*
 * Takes one snapshot of a window's look and puts it back in parts. The optional background also
 * marks that the snapshot exists, so Keep has to run before a Restore method dereferences it.
 */
#include "QORThemes/wx/nativelook.h"

#include <wx/window.h>

namespace qorThemes {

void NativeLook::Keep(const wxWindow& window)
{
    if (m_background)
        return;
    m_background = window.GetBackgroundColour();
    m_foreground = window.GetForegroundColour();
    m_font = window.GetFont();
}

void NativeLook::RestoreBackground(wxWindow& window) const
{
    window.SetBackgroundColour(*m_background);
}

void NativeLook::RestoreColours(wxWindow& window) const
{
    RestoreBackground(window);
    window.SetForegroundColour(m_foreground);
}

void NativeLook::RestoreFont(wxWindow& window) const
{
    window.SetFont(m_font);
}

}  // namespace qorThemes
