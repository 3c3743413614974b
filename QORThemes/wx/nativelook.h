#pragma once

// The colours and font a window had before the first theme reached it,
// which it takes back under the desktop's colours.

#include <optional>

#include <wx/colour.h>
#include <wx/font.h>

class wxWindow;

namespace qorThemes {

class NativeLook {
public:
    // Keeps the window's colours and font; only the first call counts.
    void Keep(const wxWindow& window);
    void RestoreBackground(wxWindow& window) const;
    // Background and foreground.
    void RestoreColours(wxWindow& window) const;
    void RestoreFont(wxWindow& window) const;

private:
    std::optional<wxColour> m_background;
    wxColour m_foreground;
    wxFont m_font;
};

}  // namespace qorThemes
