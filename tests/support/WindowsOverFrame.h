#pragma once

// The windows a person opens over the main frame: how each is opened and
// how it is closed again by the keyboard.

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "tests/support/Person.h"

namespace olvex::test {

struct OverFrame {
    wxString title;
    std::function<void(Person&)> open;
    std::string closeKey;
};

// The account manager, the browser, the remote file dialog, the encoding
// dialog and the theme manager.
const std::vector<OverFrame>& WindowsOverTheFrame();
// The one of them titled `title`.
const OverFrame& WindowOverTheFrame(const wxString& title);

}  // namespace olvex::test
