// Every theme as a person reads it: chosen from the View menu, each control
// of the main frame that shows a text draws it in the theme's colours, on the
// theme's background where the theme gives the control one, and so that it
// stands out from that background as much as body text must (4.5 : 1),
// measured on the pixels the screen shows. Where a theme's own pair stands
// out less, the drawn pair must stand out nearly as much as the theme's; such
// pairs are listed in the test's output.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/radiobut.h>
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
#include "app/frame/main.h"
#include "tests/support/Contrast.h"
#include "tests/support/Person.h"

namespace {

using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;

// The colours the theme gives a control's text and, where it gives one, the
// background under it; none under the desktop's colours, where a selected
// row takes the desktop's selection colours.
struct OwnColours {
    std::optional<wxColour> text;
    std::optional<wxColour> background;
};

// Where a control shows a text, in screen coordinates, clipped to what its
// parents show of it, and the colours its theme gives it.
struct ShownText {
    wxString what;
    wxRect rect;
    OwnColours own;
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
                   wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)};
        return own;
    }
    for (int up = 0; window != nullptr && up < 2 && !own.text; ++up, window = window->GetParent()) {
        auto* themed = dynamic_cast<qorThemes::ThemableControl*>(window);
        if (themed == nullptr)
            continue;
        qorThemes::ThemeProperty* property = themed->GetThemeProperty();
        if (auto* list = dynamic_cast<qorThemes::ThemePropertyListCtrl*>(property); list != nullptr && selected)
            return {qorThemes::ToWxColour(list->highlightText), qorThemes::ToWxColour(list->highlightBackground)};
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

// How far apart two colours are: the largest difference of a channel.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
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
        else if (text.own.background && Distance(drawn.background, *text.own.background) > 24)
            unread << "  " << text.what << ": " << Pair(drawn) << ", not on the theme's "
                   << text.own.background->GetAsString(wxC2S_HTML_SYNTAX) << "\n";
    }
    faint = own.str();
    return unread.str();
}

void ChooseTheme(Person& person, const std::string& theme)
{
    // The submenu opens on the keyboard's arrow where a click leaves it shut.
    person.ChooseMenu({"View", "Themes"});
    if (person.WaitForPopup().Find(wxString::FromUTF8(theme)) == wxNOT_FOUND)
        person.Key("Right");
    person.ChoosePopup({wxString::FromUTF8(theme)});
    ASSERT_TRUE(olvex::test::Eventually(std::function<bool()>(
        [&] { return (*qorThemes::ThemeLibrary::Get()->GetCurrentIterator())->name == theme; })))
        << theme;
}

// The top-level window shown under `title`; main thread only.
wxWindow* ShownWindow(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top != nullptr && top->IsShown() && top->GetTitle() == title)
            return window;
    return nullptr;
}

// What of the window titled `title` reads too faintly in `theme`, once the
// screen holds still, as lines under the theme's name; the theme's own faint
// pairs are printed.
std::string UnreadIn(Person& person, const wxString& title, const std::string& theme)
{
    std::string found;
    std::string faint;
    for (int look = 0; look < 3; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        OnMain([] {});
        const std::vector<ShownText> texts = OnMain<std::vector<ShownText>>([&] {
            std::vector<ShownText> all;
            if (wxWindow* window = ShownWindow(title))
                CollectTexts(window, all);
            return all;
        });
        wxImage screen;
        screen.LoadFile(
            wxString::FromUTF8(person.Screenshot("ThemeContrastByHand-" + title.utf8_string() + "-" + theme)));
        found = Unread(screen, texts, faint);
        if (found.empty())
            break;
    }
    if (!faint.empty())
        std::cout << "The theme's own pairs under 4.5 in " << title << ", " << theme << ":\n" << faint;
    return found.empty() ? std::string() : title.utf8_string() + ", " + theme + ":\n" + found;
}

TEST(ThemeContrastByHand, EveryTextOfTheFrameReadsInEveryTheme)
{
    Person person;
    // Text in the fields, two paths in the list, one of them selected.
    person.TypeInto(person.FieldAfter("Olvex", "Find what:"), "report");
    for (const std::string& path : {olvex::test::Home(), olvex::test::SettingsFolder()}) {
        person.TypeInto(person.FieldAfter("Olvex", "Find where:"), path);
        person.Key("Return");
    }
    std::string unread;
    for (const std::string& theme : ThemeNames()) {
        ChooseTheme(person, theme);
        unread += UnreadIn(person, "Olvex", theme);
    }
    EXPECT_EQ(unread, "");
}

}  // namespace
