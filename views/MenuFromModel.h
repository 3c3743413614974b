#pragma once

// A popup menu built from a menu model, absent entries left out.

#include <functional>
#include <memory>
#include <vector>

#include <wx/menu.h>

#include "views/ResultListMenu.h"

std::unique_ptr<wxMenu> MakeMenu(const std::vector<MenuEntry>& entries);

// Builds the menu and pops it up over `window` at the mouse position. A
// popup menu is modal: tests put a hook in its place that receives the
// built menu instead (an empty hook restores the popup).
void PopupMenuModel(wxWindow* window, const std::vector<MenuEntry>& entries);
void SetPopupMenuHook(std::function<void(wxWindow*, wxMenu&)> hook);
