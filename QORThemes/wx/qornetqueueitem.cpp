/*
 * Themes one queue row and passes the font on to its labels and gauge. The constructor and later
 * theme switches share OnThemeChanged, which keeps the row's own look before changing it.
 */
#include "QORThemes/wx/qornetqueueitem.h"

#include <wx/gauge.h>
#include <wx/stattext.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

qorNetQueueItem::qorNetQueueItem(int themeStyle, NetQueueControl* owner, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : NetQueueItem(owner, id, pos, size, style), ThemableControl(themeStyle), m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
}

qorNetQueueItem::~qorNetQueueItem()
{
    SendDestroyEvent();
}

void qorNetQueueItem::OnThemeChanged()
{
    m_native.Keep(*this);
    if (IsSystemColorThemeActive()) {
        m_native.RestoreBackground(*this);
        m_native.RestoreFont(*this);
        return;
    }
    SetBackgroundColour(ToWxColour(m_property.background));
    const wxFont font = MakeFont(m_property.font);
    SetFont(font);
    // The cancel button keeps its own font.
    wxWindow* const children[] = {GetFileLabel(), GetStatusLabel(), GetProgressLabel(), GetGauge()};
    // The font is set on each child directly, so it also reaches those that do not follow the
    // row's font.
    for (wxWindow* child : children)
        child->SetFont(font);
    // The new font changes the size of the texts, so the row is arranged again.
    Layout();
}

}  // namespace qorThemes
