/*
 * Builds, copies and trims MenuStruct trees. CopyMenuStruct and CopyMenuStructList call each other
 * through CopyMenuStructChildren, so a copy shares no node with its source.
 */
#include "commands/MenuStruct.h"

MenuStruct& MenuStruct::AddChild(std::unique_ptr<MenuStruct> child)
{
    if (!children)
        children = std::make_unique<MenuStructList>();
    children->push_back(std::move(child));
    return *children->back();
}

std::unique_ptr<MenuStruct> CopyMenuStruct(const MenuStruct& source)
{
    auto copy = std::make_unique<MenuStruct>();
    copy->label = source.label;
    copy->idName = source.idName;
    copy->kind = source.kind;
    copy->style = source.style;
    copy->position = source.position;
    copy->user = source.user;
    CopyMenuStructChildren(*copy, source);
    return copy;
}

MenuStructList CopyMenuStructList(const MenuStructList& source)
{
    MenuStructList copy;
    for (const auto& node : source)
        copy.push_back(CopyMenuStruct(*node));
    return copy;
}

void CopyMenuStructChildren(MenuStruct& destination, const MenuStruct& source)
{
    if (!source.children || source.children->empty())
        return;
    destination.children = std::make_unique<MenuStructList>(CopyMenuStructList(*source.children));
}

namespace {

// Walks depth first with one budget shared by the whole tree through left. With left = 3, a popup
// with two items uses it up, and the next top-level popup is dropped.
bool LimitNodes(MenuStructList& list, std::size_t& left)
{
    for (auto node = list.begin(); node != list.end(); ++node) {
        if (left == 0) {
            list.erase(node, list.end());
            return true;
        }
        --left;
        if ((*node)->children && LimitNodes(*(*node)->children, left)) {
            // The budget ran out inside this popup, so its later siblings come later in menu order
            // and go too.
            list.erase(node + 1, list.end());
            return true;
        }
    }
    return false;
}

}  // namespace

bool LimitMenuStructList(MenuStructList& list, std::size_t maxNodes)
{
    return LimitNodes(list, maxNodes);
}
