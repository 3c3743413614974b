/*
 * Checks the menu style sheet made from a theme's colours and how the main and child frames take
 * those colours on and give them up. The sheet is first tested as text, split into rules by
 * selector, and then handed to GTK's own parser. The frame tests switch themes with Select and
 * read back window colours, the installed sheet and, for the menu bar, the colour GTK computes.
 * They also count registered controls around the destruction of a frame.
 */
#include <map>
#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/menu.h>

#include "QORThemes/wx/menustylesheet.h"
#include "QORThemes/wx/qorauimdichildframe.h"
#include "QORThemes/wx/qorauimdiparentframe.h"
#include "QORThemes/wx/themedrawing.h"
#include "tests/QORThemes/ThemeFixture.h"

namespace qorThemes {
namespace {

// The declarations of each rule, by selector list as written.
std::map<std::string, std::string> Rules(const std::string& sheet)
{
    // Splits at braces only, so the sheet must close each rule it opens and nest none. For "menu
    // {a: b}" the brace is at 5 and its partner at 10, which gives the selector "menu" and the 4
    // characters "a: b"; the search goes on at 11.
    std::map<std::string, std::string> rules;
    size_t at = 0;
    while (true) {
        const size_t open = sheet.find('{', at);
        if (open == std::string::npos)
            break;
        const size_t close = sheet.find('}', open);
        std::string selector = sheet.substr(at, open - at);
        // Trims both ends but keeps spaces and commas inside, so a selector list must be looked up
        // exactly as the sheet spells it. A blank selector becomes empty.
        selector.erase(0, selector.find_first_not_of(" \n"));
        selector.erase(selector.find_last_not_of(" \n") + 1);
        // A later rule with the same selector replaces the earlier one.
        rules[selector] = sheet.substr(open + 1, close - open - 1);
        at = close + 1;
    }
    return rules;
}

using ThemedMenus = BuiltInThemes;

TEST_F(ThemedMenus, TheStyleSheetCarriesTheThemesMenuColours)
{
    // The expected values below are Slate's, so Slate has to be the current theme at this point.
    const WindowColors& slate = GetCurrentThemeOrDefault()->windowColors;
    const std::string sheet = MakeMenuStyleSheet(slate, 100);
    const auto rules = Rules(sheet);
    const struct {
        const char* selector;
        const char* declaration;
    } cases[] = {
        {"menubar", "background-color: #484848"},
        {"menubar > menuitem", "color: #FFFFFF"},
        {"menubar > menuitem:hover", "background-color: #0088CA"},
        {"menu, .menu, .context-menu", "background-color: #606060"},
        {"menu, .menu, .context-menu", "border: 1px solid #989898"},
        {"menu menuitem:hover", "background-color: #0088CA"},
        {"menu menuitem:hover", "border-color: #33A0D5"},
        {"menu menuitem:hover", "color: #FFFFFF"},
        {"menu menuitem:disabled, menu menuitem:disabled:hover", "color: #B0B0B0"},
        {"menu menuitem:disabled, menu menuitem:disabled:hover", "background-color: transparent"},
        {"menu separator", "background-color: #909090"},
        {"menu separator", "margin: 3px 0"},
        // The gutter, its edge and the marks' place are measured on the screen
        // (ThemedMenusByHand); here the sign's colour, white on Slate's box.
        {"menu menuitem", "background-color: transparent"},
        {"menu menuitem check:checked, menu menuitem radio:checked", "color: #FFFFFF"},
        {"menu menuitem check:checked, menu menuitem radio:checked", "background-color: #307495"},
        {"menu menuitem check:checked, menu menuitem radio:checked", "border-color: #0088CA"},
        {"menu menuitem:hover check:checked, menu menuitem:hover radio:checked", "background-color: #33A0D5"},
        {"menu menuitem:hover check:checked, menu menuitem:hover radio:checked", "border-color: #59B2DD"},
    };
    for (const auto& c : cases) {
        // Asserted first because at() throws for a selector that is not there.
        ASSERT_EQ(rules.count(c.selector), 1u) << c.selector;
        // Looks for the declaration as a substring, so its place among the rule's other
        // declarations doesn't matter.
        EXPECT_NE(rules.at(c.selector).find(c.declaration), std::string::npos)
            << c.selector << " has " << c.declaration << ": " << rules.at(c.selector);
    }
    // The second argument is a scale in per cent: the 3 pixel margin at 100 doubles to 6 at 200.
    EXPECT_NE(Rules(MakeMenuStyleSheet(slate, 200)).at("menu separator").find("margin: 6px 0"), std::string::npos);

    // The toolkit reads every rule.
    GtkCssProvider* provider = gtk_css_provider_new();
    // GLib wants the error pointer null before the call; once set, the error belongs to the caller
    // and is freed below.
    GError* error = nullptr;
    EXPECT_TRUE(gtk_css_provider_load_from_data(provider, sheet.data(), -1, &error));
    if (error != nullptr) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
    }
    g_object_unref(provider);
}

// Lets unique_ptr close a frame through Destroy, as wxWidgets asks for top-level windows, instead
// of a plain delete.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

wxColour BackgroundOf(GtkWidget* widget)
{
    // GTK allocates the colour for the caller, so it is copied into a wxColour before it is freed.
    // The null at the end of the call closes its list of properties.
    GdkRGBA* rgba = nullptr;
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    gtk_style_context_get(style, gtk_style_context_get_state(style), "background-color", &rgba, nullptr);
    const wxColour colour(*rgba);
    gdk_rgba_free(rgba);
    return colour;
}

TEST_F(ThemedMenus, TheMenuBarIsThemedUnderColourThemesOnly)
{
    std::unique_ptr<qorAuiMDIParentFrame, FrameDeleter> frame(new qorAuiMDIParentFrame(nullptr, wxID_ANY, "Olvex"));
    auto* bar = new wxMenuBar;
    bar->Append(new wxMenu, "&File");
    frame->SetMenuBar(bar);
    // The comma runs Select first, so the colour read is the one under Classic; it is the
    // reference for the return further down.
    const wxColour native = (Select("Classic"), BackgroundOf(bar->m_widget));
    EXPECT_TRUE(GetInstalledMenuStyleSheet().empty());

    Select("Slate");
    EXPECT_FALSE(GetInstalledMenuStyleSheet().empty());
    EXPECT_EQ(BackgroundOf(bar->m_widget), wxColour(0x48, 0x48, 0x48));
    EXPECT_EQ(frame->GetBackgroundColour(), wxColour(0x60, 0x60, 0x60));
    // The client window takes the editor's background, not the window background its frame has.
    EXPECT_EQ(frame->GetClientWindow()->GetBackgroundColour(),
              ToWxColour(GetCurrentThemeOrDefault()->editorColors.text.background));

    Select("Classic");
    EXPECT_TRUE(GetInstalledMenuStyleSheet().empty());
    EXPECT_EQ(BackgroundOf(bar->m_widget), native) << "the desktop's own menu bar";

    // Counted just before the reset, because the frame has to leave the registry within Destroy
    // and not at some later event.
    const std::size_t registered = CountRegisteredControls();
    frame.reset();
    EXPECT_EQ(CountRegisteredControls(), registered - 1) << "the frame left the registry in Destroy";
}

TEST_F(ThemedMenus, AChildFrameKeepsItsOwnBackgroundThroughTheDesktopColours)
{
    std::unique_ptr<qorAuiMDIParentFrame, FrameDeleter> frame(new qorAuiMDIParentFrame(nullptr, wxID_ANY, "Olvex"));
    Select("Classic");
    auto* child = new qorAuiMDIChildFrame(frame.get(), wxID_ANY, "Find in files");
    child->SetBackgroundColour(wxColour(1, 2, 3));
    // Selected again on purpose: theming the child while the desktop's colours are active must not
    // touch the colour it was just given.
    Select("Classic");
    EXPECT_EQ(child->GetBackgroundColour(), wxColour(1, 2, 3)) << "first themed under the desktop's colours";
    Select("Slate");
    EXPECT_EQ(child->GetBackgroundColour(), wxColour(0x60, 0x60, 0x60));
    // Goes through a second theme before Classic, so the colour restored has to be the child's own
    // and not the one Slate left on it.
    Select("Glitch");
    Select("Classic");
    EXPECT_EQ(child->GetBackgroundColour(), wxColour(1, 2, 3));
    const std::size_t registered = CountRegisteredControls();
    child->Destroy();
    EXPECT_EQ(CountRegisteredControls(), registered - 1);
}

}  // namespace
}  // namespace qorThemes
