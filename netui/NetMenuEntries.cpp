/*
 * Turns menu entries given as data into wx menu items, appended in order after what the menu
 * already holds.
 */
#include "netui/NetMenuEntries.h"

#include <wx/intl.h>
#include <wx/menu.h>

void AppendNetMenuEntries(wxMenu& menu, const std::vector<qor::NetTreeMenuEntry>& entries)
{
    for (const qor::NetTreeMenuEntry& entry : entries) {
        switch (entry.kind) {
        case qor::NetTreeMenuEntry::Separator:
            menu.AppendSeparator();
            break;
        case qor::NetTreeMenuEntry::Check:
            // The mark is set on the item the append returns, once it belongs to the menu.
            menu.AppendCheckItem(entry.id, wxGetTranslation(entry.label))->Check(entry.checked);
            break;
        case qor::NetTreeMenuEntry::Item:
            menu.Append(entry.id, wxGetTranslation(entry.label));
            break;
        }
    }
}
