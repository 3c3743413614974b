#include "tests/support/ThemeContrast.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/headerctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/themeproperties.h"
#include "QORThemes/wx/themedrawing.h"
#include "dialogs/SearchPathListCtrl.h"
#include "tests/support/Contrast.h"

namespace olvex::test {

namespace {

// The colours the theme gives a control's text and, where it gives one, the
// background under it; none under the desktop's colours, where a selected
// row takes the desktop's selection colours.
struct OwnColours {
    std::optional<wxColour> text;
    std::optional<wxColour> background;
    // Where the background is a gradient from `background` to this.
    std::optional<wxColour> gradientEnd;
};

// Where a control shows a text, in screen coordinates, clipped to what its
// parents show of it, and the colours its theme gives it.
struct ShownText {
    wxString what;
    wxRect rect;
    OwnColours own;
    bool cut = false;  // a tab its strip is too low for
};

template <typename Property>
void Take(qorThemes::ThemeProperty* property, OwnColours& own)
{
    auto* found = dynamic_cast<Property*>(property);
    if (found == nullptr)
        return;
    if constexpr (requires { qorThemes::ToWxColour(found->text); })
        own.text = qorThemes::ToWxColour(found->text);
    if constexpr (requires { qorThemes::ToWxColour(found->background); })
        own.background = qorThemes::ToWxColour(found->background);
}

// The theme's colours of the nearest themed window from `window` up (a
// field inside a themed box takes the box's); a selected row takes the
// selection's colours of a themed list, the desktop's in a tree (which keeps
// the desktop's selection).
OwnColours OwnColoursOf(wxWindow* window, bool selected = false)
{
    OwnColours own;
    if (qorThemes::IsSystemColorThemeActive() || (selected && dynamic_cast<wxTreeCtrl*>(window) != nullptr)) {
        if (selected)
            own = {wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT),
                   wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), std::nullopt};
        return own;
    }
    for (int up = 0; window != nullptr && up < 2 && !own.text; ++up, window = window->GetParent()) {
        auto* themed = dynamic_cast<qorThemes::ThemableControl*>(window);
        if (themed == nullptr)
            continue;
        qorThemes::ThemeProperty* property = themed->GetThemeProperty();
        if (auto* list = dynamic_cast<qorThemes::ThemePropertyListCtrl*>(property); list != nullptr && selected)
            return {qorThemes::ToWxColour(list->highlightText), qorThemes::ToWxColour(list->highlightBackground),
                    std::nullopt};
        using namespace qorThemes;
        Take<ThemePropertyButton>(property, own);
        Take<ThemePropertyCheckbox>(property, own);
        Take<ThemePropertyComboBox>(property, own);
        Take<ThemePropertyDirCtrl>(property, own);
        Take<ThemePropertyListCtrl>(property, own);
        Take<ThemePropertyPanel>(property, own);
        Take<ThemePropertyRadioButton>(property, own);
        Take<ThemePropertyStaticBox>(property, own);
        Take<ThemePropertyStaticText>(property, own);
        Take<ThemePropertyTextCtrl>(property, own);
        Take<ThemePropertyTreeCtrl>(property, own);
    }
    return own;
}

// A text on a gradient: of the gradient, the end the text stands out from
// least comes first.
OwnColours OnGradient(const wxColour& text, const qorThemes::ThemeGradient& gradient)
{
    const wxColour start = qorThemes::ToWxColour(gradient.start);
    const wxColour finish = qorThemes::ToWxColour(gradient.finish);
    if (olvex::test::ContrastRatio(text, start) < olvex::test::ContrastRatio(text, finish))
        return {text, start, finish};
    return {text, finish, start};
}

// A tab's colours, from the tab art that draws it.
OwnColours TabColours(wxAuiTabCtrl* tabs, bool active)
{
    auto* art = dynamic_cast<qorThemes::ThemableControl*>(tabs->GetArtProvider());
    if (art == nullptr || qorThemes::IsSystemColorThemeActive())
        return {};
    auto* property = dynamic_cast<qorThemes::ThemePropertyTabArt*>(art->GetThemeProperty());
    if (property == nullptr)
        return {};
    return OnGradient(qorThemes::ToWxColour(active ? property->textActive : property->text),
                      active ? property->backgroundActive : property->background);
}

// A header's colours where the theme paints it.
OwnColours HeaderColours(wxHeaderCtrl* header)
{
    auto* themed = dynamic_cast<qorThemes::ThemableControl*>(header);
    if (themed == nullptr || qorThemes::IsSystemColorThemeActive())
        return {};
    auto* property = dynamic_cast<qorThemes::ThemePropertyHeader*>(themed->GetThemeProperty());
    if (property == nullptr)
        return {};
    return OnGradient(qorThemes::ToWxColour(property->text), property->background);
}

wxRect VisiblePart(wxWindow* window, wxRect rect)
{
    for (wxWindow* parent = window->GetParent(); parent != nullptr && !rect.IsEmpty(); parent = parent->GetParent()) {
        const wxRect client(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
        rect.Intersect(client);
        if (parent->IsTopLevel())
            break;
    }
    return rect;
}

wxString Describe(wxWindow* window, const wxString& text)
{
    return window->GetClassInfo()->GetClassName() + wxString(" \"") + text.Left(40) + "\"";
}

// The texts of the enabled controls under `window`: labels, buttons, check
// marks, fields with a value and the labels of tree rows. Disabled controls
// are drawn faint on purpose and are left out.
void CollectTexts(wxWindow* window, std::vector<ShownText>& texts)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen() || child->IsTopLevel())
            continue;
        if (child->IsEnabled()) {
            wxRect rect = child->GetScreenRect();
            wxString text;
            if (auto* tree = dynamic_cast<wxTreeCtrl*>(child)) {
                wxTreeItemIdValue cookie;
                const wxTreeItemId root = tree->GetRootItem();
                for (wxTreeItemId item = root.IsOk() ? tree->GetFirstChild(root, cookie) : wxTreeItemId();
                     item.IsOk(); item = tree->GetNextSibling(item)) {
                    wxRect label;
                    if (tree->GetBoundingRect(item, label, true))
                        texts.push_back({Describe(child, tree->GetItemText(item)),
                                         VisiblePart(child, wxRect(tree->ClientToScreen(label.GetPosition()),
                                                                   label.GetSize())),
                                         OwnColoursOf(child, tree->IsSelected(item))});
                }
            } else if (auto* paths = dynamic_cast<SearchPathListCtrl*>(child)) {
                for (size_t row = 0; row < paths->GetRowCount(); ++row) {
                    const wxRect place = paths->GetItemRect(row);
                    texts.push_back({Describe(child, paths->GetRowText(row)),
                                     VisiblePart(child, wxRect(paths->ClientToScreen(place.GetPosition()),
                                                               wxSize(place.width - place.height, place.height))),
                                     OwnColoursOf(child, paths->IsSelected(row))});
                }
            } else if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child)) {
                // A strip lower than its art asks for cuts the tabs' texts.
                const bool low = tabs->GetClientSize().y <
                                 tabs->GetArtProvider()->GetBestTabCtrlSize(child->GetParent(), tabs->GetPages(),
                                                                            wxDefaultSize);
                for (size_t page = 0; page < tabs->GetPageCount(); ++page) {
                    const wxAuiNotebookPage& tab = tabs->GetPage(page);
                    const wxRect shown =
                        VisiblePart(tabs, wxRect(tabs->ClientToScreen(tab.rect.GetPosition()), tab.rect.GetSize()));
                    if (!shown.IsEmpty())
                        texts.push_back({Describe(child, tab.caption), wxRect(shown).Deflate(4),
                                         TabColours(tabs, tab.active), low});
                }
            } else if (auto* header = dynamic_cast<wxHeaderCtrl*>(child)) {
                // The first column's title, at the strip's left; the
                // columns themselves are the control's own business.
                if (header->GetColumnCount() > 0)
                    texts.push_back({Describe(child, "its first title"),
                                     VisiblePart(child, wxRect(rect.x, rect.y, std::min(rect.width, 160), rect.height)
                                                            .Deflate(3)),
                                     HeaderColours(header)});
            } else if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
                text = field->GetValue();
                rect.Deflate(3);
            } else if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
                text = combo->GetValue();
                rect.Deflate(3);
                rect.width = std::max(0, rect.width - rect.height);  // without its button
            } else if (dynamic_cast<wxCheckBox*>(child) != nullptr || dynamic_cast<wxRadioButton*>(child) != nullptr) {
                // The label, right of the mark.
                text = child->GetLabel();
                rect.x += rect.height + 2;
                rect.width = std::max(0, rect.width - rect.height - 2);
            } else if (auto* control = dynamic_cast<wxControl*>(child)) {
                text = control->GetLabelText();
                if (dynamic_cast<wxStaticBox*>(child) != nullptr)
                    rect.height = child->GetCharHeight() + 2;  // its title, over the frame it draws
            }
            if (!text.Trim().empty())
                texts.push_back({Describe(child, text), VisiblePart(child, rect), OwnColoursOf(child)});
        }
        CollectTexts(child, texts);
    }
}

// Whether `drawn` lies off the background the theme gives: further than a
// little from its colour, or from every colour of its gradient.
bool OffTheTheme(const wxColour& drawn, const OwnColours& own)
{
    const wxColour from = *own.background;
    const wxColour to = own.gradientEnd.value_or(from);
    const auto off = [](int value, int a, int b) { return value < std::min(a, b) - 24 || value > std::max(a, b) + 24; };
    return off(drawn.Red(), from.Red(), to.Red()) || off(drawn.Green(), from.Green(), to.Green()) ||
           off(drawn.Blue(), from.Blue(), to.Blue());
}

std::string Pair(const olvex::test::DrawnPair& drawn)
{
    std::ostringstream text;
    text << drawn.ink.GetAsString(wxC2S_HTML_SYNTAX) << " on " << drawn.background.GetAsString(wxC2S_HTML_SYNTAX)
         << ", " << drawn.Ratio();
    return text.str();
}

// What reads too faintly in the picture, or off the theme's background, a
// line each; the theme's own pairs under 4.5 go to `faint`.
std::string Unread(const wxImage& screen, const std::vector<ShownText>& texts, std::string& faint)
{
    std::ostringstream unread;
    std::ostringstream own;
    for (const ShownText& text : texts) {
        if (text.cut)
            unread << "  " << text.what << ": cut off\n";
        if (text.rect.width < 4 || text.rect.height < 4)
            continue;
        const olvex::test::DrawnPair drawn = olvex::test::DrawnPairIn(screen, text.rect);
        double ownRatio = 21;
        if (text.own.text)
            ownRatio = olvex::test::ContrastRatio(*text.own.text, text.own.background.value_or(drawn.background));
        if (ownRatio < 4.5)
            own << "  " << text.what << ": the theme's " << text.own.text->GetAsString(wxC2S_HTML_SYNTAX) << " on "
                << text.own.background.value_or(drawn.background).GetAsString(wxC2S_HTML_SYNTAX) << ", "
                << ownRatio << "\n";
        if (drawn.Ratio() < std::min(4.5, 0.85 * ownRatio))
            unread << "  " << text.what << ": " << Pair(drawn) << "\n";
        else if (text.own.background && OffTheTheme(drawn.background, text.own))
            unread << "  " << text.what << ": " << Pair(drawn) << ", not on the theme's "
                   << text.own.background->GetAsString(wxC2S_HTML_SYNTAX) << "\n";
    }
    faint = own.str();
    return unread.str();
}

}  // namespace

std::vector<std::string> ThemeNames()
{
    return OnMain<std::vector<std::string>>([] {
        std::vector<std::string> names;
        auto& library = *qorThemes::ThemeLibrary::Get();
        for (auto entry = library.begin(); entry != library.end(); ++entry)
            names.push_back((*entry)->name);
        return names;
    });
}

void OpenThemesMenu(Person& person)
{
    // The submenu opens on the keyboard's arrow where a click leaves it shut.
    person.ChooseMenu({"View", "Themes"});
    if (person.WaitForPopup().Find("Manage Themes...") == wxNOT_FOUND)
        person.Key("Right");
    person.WaitForPopup();
}

void ChooseTheme(Person& person, const std::string& theme)
{
    OpenThemesMenu(person);
    person.ChoosePopup({wxString::FromUTF8(theme)});
    ASSERT_TRUE(Eventually(std::function<bool()>(
        [&] { return (*qorThemes::ThemeLibrary::Get()->GetCurrentIterator())->name == theme; })))
        << theme;
}

std::string UnreadIn(Person& person, const wxString& title, const std::string& theme, size_t leastTexts)
{
    wxString fileName = title;
    fileName.Replace("/", "-");
    std::string found;
    std::string faint;
    size_t measured = 0;
    for (int look = 0; look < 3; ++look) {
        // A theme just chosen is drawn a moment later: the window is read
        // once it holds still.
        person.StillPixels(OnMain<wxRect>([&] {
            wxWindow* window = ShownTopLevel(title);
            return window != nullptr ? window->GetScreenRect() : wxRect();
        }));
        const std::vector<ShownText> texts = OnMain<std::vector<ShownText>>([&] {
            std::vector<ShownText> all;
            if (wxWindow* window = ShownTopLevel(title))
                CollectTexts(window, all);
            return all;
        });
        measured = static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [](const ShownText& text) {
            return text.rect.width >= 4 && text.rect.height >= 4;
        }));
        wxImage screen;
        screen.LoadFile(
            wxString::FromUTF8(person.Screenshot("ThemeContrastByHand-" + fileName.utf8_string() + "-" + theme)));
        found = Unread(screen, texts, faint);
        if (measured < leastTexts)
            found += "  measured " + std::to_string(measured) + " texts, fewer than the " +
                     std::to_string(leastTexts) + " the window shows\n";
        if (found.empty())
            break;
    }
    std::cout << "Measured " << measured << " texts in " << title << ", " << theme << "\n";
    if (!faint.empty())
        std::cout << "The theme's own pairs under 4.5 in " << title << ", " << theme << ":\n" << faint;
    return found.empty() ? std::string() : title.utf8_string() + ", " + theme + ":\n" + found;
}

}  // namespace olvex::test
