/*
 * Reads the text form of a menu configuration into a MenuStruct tree. Load passes the file's bytes
 * to LoadText, which splits them into m_lines; LoadText and the recursive ParsePopup then walk
 * these with the shared index m_line. ParsePopup leaves m_line on the popup's last line, and the
 * loop in LoadText steps past it. The new tree replaces m_menus after the last popup is read, so a
 * failed load keeps the earlier one.
 */
#include "commands/MenubarCfgTXTFile.h"

#include "commands/CfgText.h"

namespace {

// Real menus nest a few levels; deeper files are refused rather than read
// with a recursion as deep as the file is long.
constexpr int kMaxDepth = 64;

const wxString kQuote = "\"";

wxString StripQuotes(const wxString& text)
{
    return StripTrailingChars(StripLeadingChars(text, kQuote), kQuote);
}

std::unique_ptr<MenuStruct> TopLevelPopup(const wxString& line)
{
    auto popup = std::make_unique<MenuStruct>();
    // For P "&File" USER the inner call drops the marker word, the outer one keeps "&File" with
    // its quotes, and StripQuotes leaves &File.
    popup->label = StripQuotes(AfterLastOrAll(BeforeLastOrAll(line, ' '), ' '));
    popup->user = TrimWhiteSpace(AfterLastOrAll(line, ' ')).Upper() == "USER";
    popup->idName = popup->label;
    popup->position = 0;
    return popup;
}

}  // namespace

bool MenubarCfgTXTFile::Load()
{
    std::string bytes;
    return ReadConfigFile(m_fileName, bytes) && LoadText(bytes);
}

bool MenubarCfgTXTFile::LoadText(const std::string& bytes)
{
    if (!SplitConfigLines(bytes, "P \"", m_lines))
        return false;

    auto menus = std::make_unique<MenuStructList>();
    for (m_line = 0; m_line < m_lines.size() && !m_lines[m_line].empty(); ++m_line) {
        auto popup = TopLevelPopup(m_lines[m_line]);
        if (!ParsePopup(*popup, 1)) {
            m_lines.clear();
            return false;
        }
        menus->push_back(std::move(popup));
    }
    m_lines.clear();
    m_menus = std::move(menus);
    return true;
}

bool MenubarCfgTXTFile::ParsePopup(MenuStruct& parent, int depth)
{
    if (depth > kMaxDepth)
        return false;
    int position = 0;
    // Declared outside the loop so that a line with an unknown first word can repeat the last
    // kind; before a first known word such lines are passed over.
    wxString kind;
    while (m_line + 1 < m_lines.size()) {
        const wxString line = TrimWhiteSpace(m_lines[++m_line]);
        if (line == "}")
            return true;
        const wxString firstWord = BeforeFirstOrAll(line, ' ');
        if (firstWord == "M" || firstWord == "LM")
            kind = "Item";
        else if (firstWord == "S")
            kind = "Sep";
        else if (firstWord == "P")
            kind = "Menu";
        else if (kind.empty())
            continue;

        auto node = std::make_unique<MenuStruct>();
        node->kind = kind;
        node->position = position++;
        const wxString rawLabel = line.AfterFirst(' ').BeforeFirst(',');
        if (kind == "Sep") {
            node->label = "Separator";
            node->idName = "ID_SEPARATOR";
            node->style = 'S';
        } else if (kind == "Item") {
            // A label written as Save\tCtrl+S is cut to Save.
            node->label = StripQuotes(rawLabel).BeforeFirst('\\');
            node->idName = line.Contains(",") ? StripLeadingChars(line.AfterLast(',')) : wxString();
            node->style = 'I';
        } else {
            node->label = StripQuotes(rawLabel);
        }
        MenuStruct& added = parent.AddChild(std::move(node));
        // The child consumes its own lines, up to its } or LM, before the parent reads on.
        if (kind == "Menu" && !ParsePopup(added, depth + 1))
            return false;
        if (firstWord == "LM")
            return true;
    }
    return true;  // the file ends inside the popup: keep what was read
}

void MenubarCfgTXTFile::SetMenus(const MenuStructList& menus)
{
    m_menus = std::make_unique<MenuStructList>(CopyMenuStructList(menus));
}
