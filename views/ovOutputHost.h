#pragma once

// What the output views ask of the main frame, which implements it; the
// views find it as the application's top window.

#include <vector>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "views/ResultListMenu.h"

class ArchiveTempMap;

namespace qor {
class NetManager;
}

class ovOutputHost {
public:
    virtual ~ovOutputHost() = default;
    // A search of either setup panel is running.
    virtual bool IsSearchRunning() const = 0;
    // The frame's network manager; null while it has none.
    virtual qor::NetManager* GetNetManager() const = 0;

    // Looks again for the installed sibling tools the duplicates window
    // hands files over to.
    virtual SiblingTools DetectSiblingTools() { return {}; }
    // The default application for a file or folder.
    virtual void OpenFile(const wxString& /*path*/) {}
    // The installed editor on `path` at its first line; true when it started.
    virtual bool OpenInSiblingEditor(const wxString& /*path*/) { return false; }
    // The installed editor (or editor studio) without a file.
    virtual void StartSiblingEditor() {}
    // The compare tool on up to three paths; none starts it empty.
    virtual void CompareInSiblingTool(const std::vector<wxString>& /*paths*/) {}
    // True once the shredder has taken the paths.
    virtual bool SendToShredQueue(const wxArrayString& /*paths*/) { return false; }
    virtual bool SaveToLocker(const wxArrayString& /*paths*/) { return false; }
    virtual void ShowNotInstalledPage(const wxString& /*title*/, const wxString& /*page*/, const wxSize& /*size*/) {}
    // The entries of archives opened in programs; null without one.
    virtual ArchiveTempMap* GetArchiveEntryMap() { return nullptr; }
    // The status text back to "Ready".
    virtual void ShowReadyStatus() {}
};

// The application's top window when it is the main frame, else null.
ovOutputHost* FindOutputHost();
