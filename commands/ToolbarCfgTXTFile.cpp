/*
 * Reads and writes the text form of toolbar definitions, one block of lines per toolbar. LoadText
 * handles each header line and hands the block to ParseToolbarBlock, which returns the index to go
 * on from. Save writes the same layout from m_toolbars, and kKindWords translates kinds in both
 * directions.
 */
#include "commands/ToolbarCfgTXTFile.h"

#include "commands/CfgText.h"
#include "commands/CommandTable.h"
#include "platform/StagedFile.h"

namespace {

// Kind and the word the text form writes for it.
const struct {
    const char* word;
    const char* kind;
} kKindWords[] = {
    {"B", "Button"}, {"T", "Check"},      {"R", "Radio"}, {"S", "Sep"},
    {"L", "Static"}, {"M", "StaticBold"}, {"WC", "Combo"},
};

wxString KindOfWord(const wxString& word)
{
    for (const auto& row : kKindWords)
        if (word == row.word)
            return row.kind;
    return wxString();
}

wxString WordOfKind(const wxString& kind)
{
    // KindOfWord gives an unknown word an empty kind, so such an item is written back as a button.
    if (kind.empty())
        return "B";
    for (const auto& row : kKindWords)
        if (kind == row.kind)
            return row.word;
    return kind;
}

}  // namespace

bool ToolbarCfgTXTFile::Load()
{
    std::string bytes;
    return ReadConfigFile(m_fileName, bytes) && LoadText(bytes);
}

bool ToolbarCfgTXTFile::LoadText(const std::string& bytes)
{
    if (!SplitConfigLines(bytes, "{", m_lines))
        return false;

    m_toolbars.clear();
    m_commandDescriptions = CommandDescriptionMap();
    for (size_t index = 0; index < m_lines.size();) {
        const wxString& header = m_lines[index];
        auto toolbar = std::make_unique<ToolbarStruct>();
        toolbar->name = StripTrailingChars(BeforeFirstOrAll(header, ' '));
        // In Main User{ the text between the first space and the last brace is User; Main { leaves
        // it empty, so user is false.
        toolbar->user = TrimWhiteSpace(header.BeforeLast('{').AfterFirst(' ')).Upper() == "USER";
        index = ParseToolbarBlock(index + 1, *toolbar);
        const wxString name = toolbar->name;
        m_toolbars[name] = std::move(toolbar);
    }
    m_lines.clear();
    return true;
}

size_t ToolbarCfgTXTFile::ParseToolbarBlock(size_t index, ToolbarStruct& toolbar) const
{
    // Kept across lines so that a separator takes the description of the command before it; Save
    // passes over items with an empty description.
    wxString lastIdName;
    while (index < m_lines.size()) {
        const wxString line = TrimWhiteSpace(m_lines[index++]);
        if (line == "}")
            break;
        const wxString firstWord = BeforeFirstOrAll(line, ' ');
        auto item = std::make_unique<ToolbarItemStruct>();
        item->kind = KindOfWord(firstWord);
        if (firstWord != "S" && line.Contains(" ")) {
            // For WC 100 ID_FIND the ID is the last word; other kinds take all the text after the
            // first space.
            item->idName = firstWord == "WC" ? line.AfterLast(' ') : line.AfterFirst(' ');
            lastIdName = item->idName;
        }
        if (const auto found = m_commandDescriptions.find(lastIdName); found != m_commandDescriptions.end())
            item->description = found->second;
        toolbar.AddItem(std::move(item));
    }
    return index;
}

bool ToolbarCfgTXTFile::Save()
{
    if (m_fileName.empty())
        return false;
    wxString text;
    for (const auto& [name, toolbar] : m_toolbars) {
        if (name.empty())
            continue;
        text << name << ' ' << (toolbar->user ? "User" : "") << "{\r\n";
        for (const auto& [position, item] : toolbar->items)
            if (!item->description.empty())
                text << WordOfKind(item->kind) << ' ' << item->idName << "\r\n";
        text << "}\r\n";
    }
    platform::StagedFile file(m_fileName);
    if (!file.IsOk())
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    file.Stream().Write(utf8.data(), utf8.length());
    // The staged text takes the place of the file after Finish reports success; otherwise Commit
    // is not called.
    return file.Finish() && file.Commit();
}
