/*
 * Locates external programs through their application path registrations, and some also through
 * PATH. The editor, studio and compare tool finders hand a 64-bit and a 32-bit name to
 * FindSiblingTool, which reports the path and which of the two was found. FindShredderPath goes
 * its own way, because it needs a version that only a registration supplies.
 */
#include "util/ovUtil.h"

#include <wx/filefn.h>

#include "platform/AppPaths.h"

namespace {

const char kEditor64[] = "brindle64.exe";
const char kEditor32[] = "brindle32.exe";
const char kStudio64[] = "cavendra64.exe";
const char kStudio32[] = "cavendra.exe";
const char kCompare64[] = "gm64.exe";
const char kCompare32[] = "gm.exe";
const char kShredder[] = "py.exe";

// Version 12.0 and 12.99 in the high word of a version resource.
const uint32_t kShredderMinimum = 0x000C0000;
const uint32_t kShredderOlderLimit = 0x000C0063;
// Build 0, revision 25.
const uint32_t kShredderNewerBuild = 25;

wxString AppPathsKey(const char* program)
{
    return wxString(platform::kAppPathsKey) + "\\" + program;
}

// The program name a registration stands for, on PATH: "gm64.exe" is "gm64".
wxString ProgramName(const char* registration)
{
    const wxString name(registration);
    return name.EndsWith(".exe") ? name.Left(name.length() - 4) : name;
}

}  // namespace

bool ovUtil::FindSiblingTool(const char* firstKey, const char* secondKey, wxString& path, int& is64Bit)
{
    const struct {
        const char* key;
        int flag;
    } candidates[] = {{firstKey, 1}, {secondKey, 0}};
    // Both registrations are tried before PATH, so a registered 32-bit program wins over a 64-bit
    // one that is only on PATH. If neither search succeeds, is64Bit keeps its old value.
    for (const auto& candidate : candidates) {
        if (platform::ReadAppPath(AppPathsKey(candidate.key), path, nullptr, nullptr)) {
            is64Bit = candidate.flag;
            return true;
        }
    }
    for (const auto& candidate : candidates) {
        const wxString found = platform::FindProgramOnPath(ProgramName(candidate.key));
        if (!found.empty()) {
            path = found;
            is64Bit = candidate.flag;
            return true;
        }
    }
    return false;
}

bool ovUtil::FindEditorPath(wxString& path)
{
    return FindSiblingTool(kEditor64, kEditor32, path, m_editorIs64Bit);
}

bool ovUtil::FindEditorStudioPath(wxString& path)
{
    return FindSiblingTool(kStudio64, kStudio32, path, m_studioIs64Bit);
}

bool ovUtil::FindCompareToolPath(wxString& path)
{
    return FindSiblingTool(kCompare64, kCompare32, path, m_compareToolIs64Bit);
}

bool ovUtil::FindShredderPath(wxString& path)
{
    // The version comes from the registration itself: a program found only on
    // PATH has no version to check and is not taken.
    wxString registered;
    platform::FileVersion version;
    bool hasVersion = false;
    // The caller's path and m_shredderIsNewer change only after every test has passed, which is
    // why the registration is read into a local string first.
    if (!platform::ReadAppPath(AppPathsKey(kShredder), registered, &version, &hasVersion) || registered.empty() ||
        !wxFileExists(registered) || !hasVersion || version.ms < kShredderMinimum)
        return false;
    path = registered;
    // Either half is enough: 13.0 counts as newer whatever its build, and so does 12.5 with
    // revision 25, while 12.5 with build 0, revision 24 gives 0.
    m_shredderIsNewer = version.ms > kShredderOlderLimit || version.ls >= kShredderNewerBuild ? 1 : 0;
    return true;
}
