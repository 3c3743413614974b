/*
 * Fills m_menus with the tree the menu builder uses, from a configuration file or from a text in
 * the built-in syntax. LoadMenuBar chooses a path, tries LoadMenuFile and turns to ParseMenuText
 * when that fails. ParseMenuText reads the top-level popups and ParseSubMenuText their entries,
 * recursively, both moving one cursor through the text. m_menus is replaced after a source has
 * been read whole, so a failed load leaves the earlier menus standing.
 */
#include "commands/MenuBarConfig.h"

#include <wx/translation.h>

#include "commands/CfgText.h"
#include "commands/DefaultTexts.h"
#include "config/ovConfig.h"
#include "platform/StartupNotices.h"

namespace {

// Real menus nest a few levels; deeper texts are refused rather than parsed
// with a recursion as deep as the text is long.
constexpr int kMaxDepth = 64;

// Real menu bars hold some hundred commands. A menu bar costs time and
// memory for every entry it holds, so a file is shown only up to this many.
constexpr std::size_t kMaxMenuNodes = 1000;

wxString ShownLabel(const wxString& label)
{
    wxString shown = label.empty() ? label : wxGetTranslation(label);
    // The texts hold a backslash and a t as two characters, while wxWidgets wants a real tab
    // between a label and its shortcut. This follows the translation, so catalogue keys keep the
    // two-character form.
    shown.Replace("\\t", "\t");
    return shown;
}

size_t SkipWhiteSpace(const wxString& line, size_t at)
{
    while (at < line.length() && IsWhiteSpace(line[at]))
        ++at;
    return at;
}

}  // namespace

void MenuBarConfig::LoadMenuBar()
{
    m_configName = ovConfig::Get()->GetLastMenuConfig();
    m_configPath = ChooseConfigFile(m_configName, ".mb1", "Ov.mb0");
    if (!LoadMenuFile(m_configPath))
        ParseMenuText(DefaultMenuText());
}

bool MenuBarConfig::LoadMenuFile(const wxString& path)
{
    m_menuBarCfgFile = CreateMenubarCfgFile(path, false);
    if (!m_menuBarCfgFile || m_menuBarCfgFile->GetMenus() == nullptr)
        return false;
    CopyMenus(*m_menuBarCfgFile->GetMenus());
    if (LimitMenuStructList(m_menus, kMaxMenuNodes))
        platform::AddStartupNotice(wxString::Format(
            _("The menu file \"%s\" holds more than %zu menus, items and separators: only the first %zu are shown."),
            path, kMaxMenuNodes, kMaxMenuNodes));
    return true;
}

void MenuBarConfig::CopyMenus(const MenuStructList& list)
{
    m_menus = CopyMenuStructList(list);
}

// Reads a line from left to right: LM "E&xit", ID_APP_EXIT gives last = true, kind M, label E&xit
// and idName ID_APP_EXIT. A blank line, or an L with nothing after it, gives nullopt.
std::optional<MenuLine> MenuBarConfig::ParseMenuLine(const wxString& line)
{
    if (line.empty())
        return std::nullopt;
    MenuLine parsed;
    size_t at = SkipWhiteSpace(line, 0);
    if (at < line.length() && line[at] == 'L') {
        parsed.last = true;
        ++at;
    }
    if (at >= line.length())
        return std::nullopt;
    parsed.kind = line[at++];
    if (parsed.kind == 'S')
        parsed.idName = "ID_SEPARATOR";
    at = SkipWhiteSpace(line, at);
    // An unquoted label ends at the first comma; a quoted one ends at the same quote character, so
    // it may hold commas and the other quote.
    wxUniChar closing = ',';
    if (at < line.length() && (line[at] == '"' || line[at] == '\'')) {
        closing = line[at];
        ++at;
    }
    const size_t labelEnd = line.find(closing, at);
    parsed.label = line.Mid(at, labelEnd == wxString::npos ? wxString::npos : labelEnd - at);
    // Without the closing character the label is the rest of the line and no ID is looked for; a
    // plain S leaves here with ID_SEPARATOR.
    if (labelEnd == wxString::npos)
        return parsed;
    const size_t comma = line.find(',', labelEnd);
    if (comma != wxString::npos) {
        const size_t start = SkipWhiteSpace(line, comma + 1);
        size_t end = start;
        while (end < line.length() && !IsWhiteSpace(line[end]))
            ++end;
        parsed.idName = line.Mid(start, end - start);
    }
    return parsed;
}

bool MenuBarConfig::ParseMenuText(const wxString& text)
{
    if (text.empty())
        return false;
    MenuStructList menus;
    size_t cursor = 0;
    wxString line;
    while (ReadTextLine(text, cursor, line)) {
        const auto parsed = ParseMenuLine(line);
        if (!parsed || parsed->kind != 'P')
            continue;
        auto popup = std::make_unique<MenuStruct>();
        popup->label = ShownLabel(parsed->label);
        popup->kind = "Menu";
        popup->style = 'P';
        popup->idName = popup->label;
        popup->position = static_cast<int>(menus.size());
        // Moves cursor past the popup's entries, so the next ReadTextLine gives the line after
        // them.
        if (!ParseSubMenuText(text, cursor, *popup, 1))
            return false;
        menus.push_back(std::move(popup));
    }
    m_menus = std::move(menus);
    return true;
}

bool MenuBarConfig::ParseSubMenuText(const wxString& text, size_t& cursor, MenuStruct& parent, int depth)
{
    // Top-level popups pass depth 1, so popups nested 64 deep are read and a 65th level refuses
    // the whole text.
    if (depth > kMaxDepth)
        return false;
    parent.children = std::make_unique<MenuStructList>();
    int position = 0;
    wxString line;
    while (ReadTextLine(text, cursor, line)) {
        const auto parsed = ParseMenuLine(line);
        if (!parsed)
            continue;
        auto node = std::make_unique<MenuStruct>();
        node->position = position;
        const wxString label = ShownLabel(parsed->label);
        bool opensPopup = false;
        if (parsed->kind == 'S') {
            node->label = wxGetTranslation("Separator");
            node->kind = "Sep";
            node->style = 'S';
            node->idName = "ID_SEPARATOR";
        } else if (!label.empty()) {
            node->label = label;
            node->style = parsed->kind;
            opensPopup = parsed->kind == 'P';
            node->kind = opensPopup ? "Menu" : "Item";
            if (!opensPopup)
                node->idName = parsed->idName;
        }
        MenuStruct& added = parent.AddChild(std::move(node));
        // The nested popup's lines follow directly, so they are read before the L of this line can
        // end the parent: after LP the next line belongs to the child.
        if (opensPopup && !ParseSubMenuText(text, cursor, added, depth + 1))
            return false;
        if (parsed->last)
            return true;
        ++position;
    }
    return true;
}
