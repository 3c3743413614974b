#pragma once

#include <string>

namespace dresline {

// `name` inside `folder`, with one separator between them whether or not the
// folder ends with one.
std::string JoinFolder(const std::string& folder, const std::string& name);

}  // namespace dresline
