#include "QORThemes/wx/qordockart.h"

namespace qorThemes {

void qorDockArt::SetCustomButtonImage(int buttonId, int state, const wxBitmap& image)
{
    m_customButtons[{buttonId, state}] = image;
}

wxBitmap qorDockArt::GetCustomButtonImage(int buttonId, int state) const
{
    const auto found = m_customButtons.find({buttonId, state});
    return found == m_customButtons.end() ? wxNullBitmap : found->second;
}

}  // namespace qorThemes
