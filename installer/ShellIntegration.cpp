/*
 * Registers a context-menu handler for the current user as two registry keys and a desktop entry,
 * and takes them away again. IntegrateWithShell checks the kind and the folder before anything is
 * written. Adding stops at the first step that fails, while removing tries every step and reports
 * a failure at the end. Both directions build their key paths with the same two helpers, so
 * removal finds what adding wrote.
 */
#include "installer/ShellIntegration.h"

#include <string>

#include "installer/DesktopEntry.h"
#include "installer/FolderPath.h"
#include "platform/Registry.h"
#include "platform/SystemBits.h"

namespace dresline {

namespace {

using platform::RegistryRoot;

// The `*` class covers files of any type. The key's default value holds the class id, which leads
// to the key built by ServerKey.
wxString HandlerKey(const ShellHandler& handler)
{
    return wxString("Software\\Classes\\*\\shellex\\ContextMenuHandlers\\") + handler.name;
}

wxString ServerKey(const ShellHandler& handler)
{
    return wxString("Software\\Classes\\CLSID\\") + handler.classId + "\\InProcServer32";
}

bool Add(const ShellHandler& handler, const char* installFolder)
{
    const std::string program = JoinFolder(installFolder, HandlerProgram(handler));
    const wxString programText = wxString::FromUTF8(program);
    // FromUTF8 gives an empty string for invalid UTF-8, so a path that cannot be converted ends
    // the chain before the first write. Writes made before a later failure stay in place, where
    // Remove can delete them.
    return !programText.empty() &&
           platform::SetRegistryValue(RegistryRoot::CurrentUser, HandlerKey(handler), "", handler.classId) &&
           platform::SetRegistryValue(RegistryRoot::CurrentUser, ServerKey(handler), "", programText) &&
           platform::SetRegistryValue(RegistryRoot::CurrentUser, ServerKey(handler), "ThreadingModel",
                                      "Apartment") &&
           WriteDesktopEntry(handler.name, program);
}

bool Remove(const ShellHandler& handler)
{
    bool removed = true;
    for (const wxString& key : {HandlerKey(handler), ServerKey(handler)}) {
        // Only Failed counts against the result; a key that was not there does not.
        if (platform::DeleteRegistryTree(RegistryRoot::CurrentUser, key) == platform::RegistryDeletion::Failed)
            removed = false;
    }
    // The call stands before `removed` so that the desktop entry is removed even when a key could
    // not be deleted.
    return RemoveDesktopEntry(handler.name) && removed;
}

}  // namespace

const ShellHandler* FindShellHandler(int kind)
{
    // The lower bound is tested first, and the size is cast to int so that the comparison stays
    // signed.
    return kind >= 0 && kind < static_cast<int>(kShellHandlers.size()) ? &kShellHandlers[kind] : nullptr;
}

const char* HandlerProgram(const ShellHandler& handler)
{
    return platform::IsWow64() ? handler.program64 : handler.program32;
}

int IntegrateWithShell(bool add, int kind, const char* installFolder)
{
    const ShellHandler* handler = FindShellHandler(kind);
    if (handler == nullptr || (add && installFolder == nullptr))
        return 0;
    return (add ? Add(*handler, installFolder) : Remove(*handler)) ? 1 : 0;
}

}  // namespace dresline
