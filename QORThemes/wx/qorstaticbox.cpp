/*
 * Colours a GTK frame by two routes: the title through ApplyLabelColour, the line through a CSS
 * provider attached to this widget's style context. OnThemeChanged works out both colours again,
 * and the constructor and Enable call it too, because both depend on whether the box is enabled.
 */
#include "QORThemes/wx/qorstaticbox.h"

#include <gtk/gtk.h>

#include "QORThemes/readabletext.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qorstatictext.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorStaticBox, wxStaticBox);

qorStaticBox::qorStaticBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxStaticBox(parent, id, label, pos, size, style, "groupBox")
{
    BindUnregisterOnDestroy(this, this);
    Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundNever);
    // This object keeps the reference it gets here and releases it in the destructor; the style
    // context holds its own.
    m_frameStyle = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(GetHandle()), GTK_STYLE_PROVIDER(m_frameStyle),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    OnThemeChanged();
}

qorStaticBox::~qorStaticBox()
{
    SendDestroyEvent();
    if (m_frameStyle != nullptr)
        g_object_unref(m_frameStyle);
}

bool qorStaticBox::Enable(bool enable)
{
    // The base call comes first because OnThemeChanged reads IsEnabled.
    const bool changed = wxStaticBox::Enable(enable);
    OnThemeChanged();
    return changed;
}

void qorStaticBox::OnThemeChanged()
{
    // The title stands on the parent's background, which the theme's box
    // text colour need not read on.
    ApplyLabelColour(this, m_savedForeground, GetClassDefaultAttributes().colFg,
                     ReadableTextOn(GetParentBackgroundColor(this), m_property.text));
    // A default-constructed box has no provider, so its title alone is coloured.
    if (m_frameStyle == nullptr)
        return;
    // The frame's own style sheet: empty under the desktop's colours.
    wxString sheet;
    m_frame = wxColour();
    if (!IsSystemColorThemeActive()) {
        const Color& border = m_property.border;
        m_frame = ToWxColour(IsEnabled() ? border : MakeDisabledColor(GetParentBackgroundColor(this), border));
        sheet = "frame > border { border-color: " + m_frame.GetAsString(wxC2S_HTML_SYNTAX) + "; }";
    }
    // Loading replaces what the provider held before, so an empty sheet takes an earlier theme's
    // line colour away. The length -1 means the text ends at its null.
    gtk_css_provider_load_from_data(m_frameStyle, sheet.utf8_str(), -1, nullptr);
}

}  // namespace qorThemes
