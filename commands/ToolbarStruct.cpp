/*
 * Appends items at one past the highest position, so none is replaced.
 */
#include "commands/ToolbarStruct.h"

void ToolbarStruct::AddItem(std::unique_ptr<ToolbarItemStruct> item)
{
    const int position = items.empty() ? 0 : items.rbegin()->first + 1;
    items[position] = std::move(item);
}
