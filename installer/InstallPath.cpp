/*
 * Carries a program's App Paths registry entry over into the installer's INSTALLDIR property. The
 * 32-bit view is asked only when the native one gives no usable path.
 */
#include "installer/InstallPath.h"

#include "platform/AppPaths.h"
#include "platform/Registry.h"

namespace dresline {

namespace {

// The size of the buffer the value is read into, with its terminating zero.
constexpr size_t kPathBufferSize = 260;

bool ReadPath(const wxString& keyPath, platform::RegistryView view, std::string& path)
{
    platform::RegistryKey key;
    wxString value;
    if (!key.Open(platform::RegistryRoot::LocalMachine, platform::KeyPathInView(keyPath, view)) ||
        !key.QueryValue("Path", value))
        return false;
    path = value.utf8_string();
    // The limit counts UTF-8 bytes and the terminating zero: 259 bytes pass, 260 count as not
    // found. `path` is already overwritten then, so use it only after true.
    return path.size() < kPathBufferSize;
}

}  // namespace

std::uint32_t SetInstallDirFromAppPaths(MSIHANDLE handle, const char* program)
{
    const wxString keyPath = wxString(platform::kAppPathsKey) + "\\" + program;
    std::string path;
    if (!ReadPath(keyPath, platform::RegistryView::Native, path) &&
        !ReadPath(keyPath, platform::RegistryView::Bits32, path))
        return kActionSucceeded;
    return SetProperty(handle, "INSTALLDIR", path) ? kActionSucceeded : kActionFailed;
}

}  // namespace dresline
