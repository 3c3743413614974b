#pragma once

#include <vector>

#include "netui/NetTreeMenu.h"

class wxMenu;

// Appends the translated entries of a menu given as data.
void AppendNetMenuEntries(wxMenu& menu, const std::vector<qor::NetTreeMenuEntry>& entries);
