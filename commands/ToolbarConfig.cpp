/*
 * Fills the main frame's toolbar definitions from a configuration file or from the built-in text.
 * LoadToolbars chooses the path and tries LoadToolbarFile, which copies a limited number of
 * toolbars and items out of the file object. If that gives nothing, ParseToolbarText runs the
 * built-in text through ParseToolbarLine and gathers the items of each block. Both ways build a
 * separate map first and put it in place at the end.
 */
#include "commands/ToolbarConfig.h"

#include <wx/translation.h>

#include "commands/CfgText.h"
#include "commands/CommandIds.h"
#include "commands/CommandTable.h"
#include "commands/DefaultTexts.h"
#include "config/ovConfig.h"
#include "platform/StartupNotices.h"

namespace {

// Each toolbar has an entry of its own among the numbers of the Toolbars menu.
constexpr std::size_t kMaxToolbars = ID_VIEW_TOOLBARN - ID_VIEW_TOOLBAR1 + 1;
// Real toolbars hold a few dozen tools; each costs time and memory to build.
constexpr std::size_t kMaxToolbarItems = 200;

// An unknown letter gives an empty kind, and the item is still added. The prefix W has no case
// because ParseToolbarLine has already moved on to the letter after it.
wxString KindOfLetter(wxUniChar letter)
{
    switch (letter.GetValue()) {
    case 'B': return "Button";
    case 'C': return "Combo";
    case 'E': return "Edit";
    case 'L': return "Static";
    case 'M': return "StaticBold";
    case 'R': return "Radio";
    case 'T': return "Check";
    case 'S': return "Sep";
    default: return wxString();
    }
}

// The word after the white space at `at`; `at` moves past it.
wxString NextWord(const wxString& line, size_t& at)
{
    while (at < line.length() && IsWhiteSpace(line[at]))
        ++at;
    const size_t start = at;
    while (at < line.length() && !IsWhiteSpace(line[at]))
        ++at;
    return line.Mid(start, at - start);
}

}  // namespace

void ToolbarConfig::LoadToolbars()
{
    m_configName = ovConfig::Get()->GetLastToolbarConfig();
    m_configPath = ChooseConfigFile(m_configName, ".tb1", "Ov.tb0");
    // m_configPath keeps the chosen path even when the built-in text is used.
    if (!LoadToolbarFile(m_configPath))
        ParseToolbarText(DefaultToolbarText());
}

bool ToolbarConfig::LoadToolbarFile(const wxString& path)
{
    m_toolbarCfgFile = CreateToolbarCfgFile(path, false);
    if (!m_toolbarCfgFile)
        return false;
    const wxArrayString names = m_toolbarCfgFile->GetToolbarNames();
    const auto toolbars = m_toolbarCfgFile->GetToolbars(names);
    ToolbarStructMap definitions;
    // Remembers that something was left out, so that one notice covers the whole file. A toolbar
    // of 210 items keeps its first 200 and sets this.
    bool cut = names.size() > kMaxToolbars;
    // Names and toolbars come from two calls, so the index is held within both lists as well as
    // the limit.
    for (size_t index = 0; index < names.size() && index < toolbars.size() && index < kMaxToolbars; ++index) {
        auto definition = std::make_unique<ToolbarStruct>();
        definition->name = names[index];
        definition->user = toolbars[index]->user;
        const auto items = m_toolbarCfgFile->GetToolbarItems(names[index]);
        cut = cut || items.size() > kMaxToolbarItems;
        // The items are copied, so the definitions own theirs apart from the file object.
        for (size_t item = 0; item < items.size() && item < kMaxToolbarItems; ++item)
            definition->AddItem(std::make_unique<ToolbarItemStruct>(*items[item]));
        definitions[names[index]] = std::move(definition);
    }
    // Returning before the move below leaves the earlier definitions in place and gives no notice.
    if (definitions.empty())
        return false;
    if (cut)
        platform::AddStartupNotice(wxString::Format(_("The toolbar file \"%s\" holds more than %zu toolbars or more "
                                                      "than %zu items in a toolbar: only so many are shown."),
                                                    path, kMaxToolbars, kMaxToolbarItems));
    m_toolbarDefs = std::move(definitions);
    return true;
}

std::optional<ToolbarLine> ToolbarConfig::ParseToolbarLine(const wxString& line)
{
    // Only an empty line gives no result. A line of blanks gives one with no mark and kind 0,
    // which ParseToolbarText passes over.
    if (line.empty())
        return std::nullopt;
    ToolbarLine parsed;
    size_t at = 0;
    while (at < line.length() && IsWhiteSpace(line[at]))
        ++at;
    // The rest of the line is still read after the brace, so "} Main {" both ends a block and
    // starts the next.
    if (at < line.length() && line[at] == '}') {
        parsed.end = true;
        ++at;
    }
    if (line.find('{', at) != wxString::npos) {
        parsed.header = true;
        parsed.name = NextWord(line, at);
        return parsed;
    }
    if (at >= line.length())
        return parsed;
    parsed.kind = line[at++];
    // For "WC ID_X" the kind becomes C and the ID name ID_X. A lone "W" leaves kind 0, and no item
    // is made of it.
    if (parsed.kind == 'W') {
        parsed.kind = at < line.length() ? line[at++] : wxUniChar(0);
        parsed.idName = NextWord(line, at);
    }
    if (at < line.length() && parsed.kind != 'S') {
        const wxString word = NextWord(line, at);
        // With "WC ID_X " the trailing blank yields an empty word, which must not erase the ID
        // name already found. A further word would replace it.
        if (!word.empty())
            parsed.idName = word;
    }
    return parsed;
}

void ToolbarConfig::ParseToolbarText(const wxString& text)
{
    m_commandDescriptions = CommandDescriptionMap();
    if (text.empty())
        return;
    ToolbarStructMap definitions;
    std::unique_ptr<ToolbarStruct> current;
    size_t cursor = 0;
    wxString line;
    while (ReadTextLine(text, cursor, line)) {
        const auto parsed = ParseToolbarLine(line);
        if (!parsed)
            continue;
        // The end comes before the header, so that a line with both stores the finished block
        // before `current` is replaced. A block that meets a new header or the end of the text
        // without its "}" is dropped.
        if (parsed->end && current) {
            const wxString name = current->name;
            definitions[name] = std::move(current);
        }
        if (parsed->header) {
            current = std::make_unique<ToolbarStruct>();
            // Items are taken only while a block is open; after the move above `current` is null
            // and item lines are ignored.
            current->name = parsed->name;
        } else if (parsed->kind != 0 && current) {
            auto item = std::make_unique<ToolbarItemStruct>();
            item->kind = KindOfLetter(parsed->kind);
            if (parsed->kind == 'S') {
                item->idName = "ID_SEPARATOR";
                item->description = wxGetTranslation("Separator");
            } else {
                item->idName = parsed->idName;
                // An ID name without an entry keeps its item, with an empty description.
                if (const auto found = m_commandDescriptions.find(item->idName); found != m_commandDescriptions.end())
                    item->description = found->second;
            }
            current->AddItem(std::move(item));
        }
    }
    m_toolbarDefs = std::move(definitions);
}
