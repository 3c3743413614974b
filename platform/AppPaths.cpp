/*
 * Finds companion programs and their versions from registry keys or from PATH. ReadAppPath starts
 * from a known key and gives its path and version, while GetRegisteredFileVersion goes the other
 * way and searches the registry files for the key that names a path. Both leave the version text
 * to ParseVersionText, and FindProgramOnPath uses no registry.
 */
#include "platform/AppPaths.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/tokenzr.h>

#include "platform/Registry.h"
#include "platform/FileNameConversion.h"

namespace platform {

const char kAppPathsKey[] = "software\\microsoft\\windows\\currentversion\\app paths";

bool ParseVersionText(const wxString& text, FileVersion& version)
{
    // The '\0' escape turns off wxSplit's default backslash escaping.
    const wxArrayString parts = wxSplit(text, '.', '\0');
    if (parts.empty() || parts.size() > 4)
        return false;
    unsigned long numbers[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() || !parts[i].IsNumber() || !parts[i].ToULong(&numbers[i]) || numbers[i] > 0xFFFF)
            return false;
    }
    // "2.5.1" gives ms 0x00020005 and ls 0x00010000; the 0xFFFF limit above keeps a part from
    // spilling into its neighbour.
    version.ms = static_cast<uint32_t>(numbers[0] << 16 | numbers[1]);
    version.ls = static_cast<uint32_t>(numbers[2] << 16 | numbers[3]);
    return true;
}

bool ReadAppPath(const wxString& keyPath, wxString& path, FileVersion* version, bool* hasVersion)
{
    RegistryKey key;
    // The machine's key is tried only when the user's does not open, not when it merely lacks a
    // default value.
    if (!key.Open(RegistryRoot::CurrentUser, keyPath) && !key.Open(RegistryRoot::LocalMachine, keyPath))
        return false;
    wxString value;
    if (!key.QueryValue("", value))
        return false;
    path = value;
    if (hasVersion != nullptr) {
        wxString versionText;
        FileVersion parsed;
        *hasVersion = key.QueryValue("Version", versionText) && ParseVersionText(versionText, parsed);
        if (*hasVersion && version != nullptr)
            *version = parsed;
    }
    return true;
}

bool GetRegisteredFileVersion(const wxString& path, FileVersion& version)
{
    if (path.empty())
        return false;
    const wxString prefix = wxString(kAppPathsKey) + "\\";
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        for (const auto& [key, values] : ReadRegistryFile(GetRegistryFile(root))) {
            const auto program = values.find("");
            const auto versionText = values.find("version");
            // A matching key with a missing or invalid version does not end the search.
            if (key.StartsWith(prefix) && program != values.end() && program->second == path &&
                versionText != values.end() && ParseVersionText(versionText->second, version))
                return true;
        }
    }
    return false;
}

wxString FindProgramOnPath(const wxString& name)
{
    const char* pathVariable = std::getenv("PATH");
    if (name.empty() || name.Contains("/") || pathVariable == nullptr)
        return wxString();
    wxStringTokenizer folders(wxString::FromUTF8(pathVariable), ":", wxTOKEN_STRTOK);
    while (folders.HasMoreTokens()) {
        const wxString candidate = folders.GetNextToken() + "/" + name;
        const wxCharBuffer native = platform::NativeName(candidate);
        struct stat info;
        // Folders usually pass the X_OK test too, so the regular-file test has to exclude them.
        if (::stat(native, &info) == 0 && S_ISREG(info.st_mode) && ::access(native, X_OK) == 0)
            return candidate;
    }
    return wxString();
}

}  // namespace platform
