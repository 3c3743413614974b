/*
 * Moves the tree between the theme's look and its own. The full constructor installs the tree
 * renderer, then applies the theme and attaches the themed scroll bars; later switches repeat only
 * the colours and font.
 */
#include "QORThemes/wx/qornettreecontrol.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/qortreectrl.h"
#include "QORThemes/wx/themedtreerenderer.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorNetTreeControl, NetTreeControl);

qorNetTreeControl::qorNetTreeControl()
{
    BindUnregisterOnDestroy(this, this);
}

qorNetTreeControl::qorNetTreeControl(int themeStyle, qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : NetTreeControl(manager, parent, id, pos, size, style), ThemableControl(themeStyle), m_property(themeStyle)
{
    ThemedTreeRenderer::Install();
    BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
    EnableThemedScrollBars(this);
}

qorNetTreeControl::~qorNetTreeControl()
{
    SendDestroyEvent();
}

void qorNetTreeControl::OnThemeChanged()
{
    // The tree's own look has to be kept before ApplyTreeLook changes it, or the desktop branch
    // would have only themed values to restore.
    m_native.Keep(*this);
    if (IsSystemColorThemeActive()) {
        m_native.RestoreFont(*this);
        m_native.RestoreColours(*this);
        return;
    }
    ApplyTreeLook(*this, m_property);
    Refresh(false);
}

}  // namespace qorThemes
