#pragma once

// The network layer started for one case with a temporary folder of its
// own, where the copies its downloads make land. When the case ends the
// layer is stopped and the folder named before is named again: a later case
// of the same program that downloads into the program's folder
// (tests/protocols/RemoteFixture.cpp) finds it there, not one that went
// with this case.

#include <wx/filefn.h>
#include <wx/string.h>

#include "protocols/NetStartup.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

class OwnNetFolder {
public:
    OwnNetFolder() = default;
    ~OwnNetFolder()
    {
        if (m_started)
            qor::NetCleanup();
        // Starting the layer is what names its folder; that start is undone at once.
        if (!m_previous.empty() && wxDirExists(m_previous) && qor::NetInitialize(m_previous))
            qor::NetCleanup();
    }
    OwnNetFolder(const OwnNetFolder&) = delete;
    OwnNetFolder& operator=(const OwnNetFolder&) = delete;

    // False when libcurl could not be started.
    bool Started() const { return m_started; }

private:
    TempDir m_folder;
    wxString m_previous = qor::GetNetTempFolder(false);
    bool m_started = qor::NetInitialize(m_folder.WxPath());
};

}  // namespace olvex::test
