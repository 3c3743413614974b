/*
 * Builds the themed tree and recolours it on a theme switch. The full constructor installs the
 * renderer of the folder marks, hooks the leave from the registry to the destroy event and applies
 * the first look; later switches come through OnThemeChanged.
 */
#include "QORThemes/wx/qortreectrl.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"
#include "QORThemes/wx/themedtreerenderer.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorTreeCtrl, wxTreeCtrl);

qorTreeCtrl::qorTreeCtrl()
{
    BindUnregisterOnDestroy(this, this);
}

qorTreeCtrl::qorTreeCtrl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, "treeCtrl"), ThemableControl(themeStyle),
      m_property(themeStyle)
{
    ThemedTreeRenderer::Install();
    BindUnregisterOnDestroy(this, this);
    // Called in a constructor, this runs qorTreeCtrl's own version even when a further derived
    // class overrides it.
    OnThemeChanged();
    EnableThemedScrollBars(this);
}

qorTreeCtrl::~qorTreeCtrl()
{
    SendDestroyEvent();
}

void ApplyTreeLook(wxWindow& window, const ThemePropertyTreeCtrl& property)
{
    window.SetBackgroundColour(ToWxColour(property.background));
    window.SetForegroundColour(ToWxColour(property.text));
    window.SetFont(MakeFont(property.font));
}

void qorTreeCtrl::OnThemeChanged()
{
    // Comes before the branch, as ApplyTreeLook overwrites the colours that RestoreColours has to
    // bring back.
    m_native.Keep(*this);
    if (IsSystemColorThemeActive())
        m_native.RestoreColours(*this);
    else
        ApplyTreeLook(*this, m_property);
}

}  // namespace qorThemes
