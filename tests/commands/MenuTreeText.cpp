/*
 * Renders a menu tree depth first as one string, so that a test can compare a whole tree with a
 * literal.
 */
#include "tests/commands/MenuTreeText.h"

#include <wx/tokenzr.h>

namespace olvex::test {

namespace {

// Runs of white space as one blank, none at the ends.
wxString Collapsed(const wxString& text)
{
    wxString collapsed;
    wxStringTokenizer words(text, " \t\r\n");
    while (words.HasMoreTokens())
        collapsed << (collapsed.empty() ? "" : " ") << words.GetNextToken();
    return collapsed;
}

}  // namespace

std::string MenuTreeText(const MenuStructList& nodes)
{
    std::string text;
    for (const auto& node : nodes) {
        if (!text.empty())
            text += "; ";
        const wxUniChar style = node->style;
        // Neither a null character nor a bare blank would show in a failure message.
        const wxString styleText = style == 0 ? wxString("0") : style == ' ' ? wxString("_") : wxString(style);
        text += (node->kind + ":" + node->label + "=" + Collapsed(node->idName) + "/" + styleText).utf8_string();
        text += "@" + std::to_string(node->position) + (node->user ? "!" : "");
        // Null children give no braces, but an empty list gives {}, so the two remain
        // distinguishable.
        if (node->children)
            text += "{" + MenuTreeText(*node->children) + "}";
    }
    return text;
}

}  // namespace olvex::test
