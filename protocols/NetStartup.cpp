/*
 * Chooses the process-wide folder for local copies and starts the TLS library and libcurl.
 * NetInitialize stores either the checked folder of the caller or a newly made one;
 * GetNetTempFolder hands out copies under the same mutex and gives an empty string until then.
 */
#include "protocols/NetStartup.h"

#include <mutex>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include "platform/PrivateTempFolder.h"
#include "util/identifiers.h"
#include "platform/FileNameConversion.h"

namespace qor {

namespace {

std::mutex netTempFolderLock;
wxString netTempFolder;

// A folder that only its owner, this user, can read or change.
bool IsPrivateFolder(const wxString& folder)
{
    if (folder.empty())
        return false;
    const wxScopedCharBuffer native = platform::NativeName(folder);
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a folder is refused. Mode 0755 passes,
    // 0775 does not.
    return ::lstat(native, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && ::access(native, R_OK | W_OK | X_OK) == 0;
}

wxString MakePrivateNetFolder()
{
    const wxString base = platform::GetPrivateTempBase();
    if (base.empty())
        return {};
    wxString user = wxGetUserId();
    user.Replace("\\", "");
    user.Replace("/", "");
    const wxString name = CreateGuidString() + wxString::Format("%lu", static_cast<unsigned long>(::getpid())) + user;
    const wxString candidate = wxFileName(base, name).GetFullPath();
    // If the new folder cannot be made, the private base itself serves.
    return platform::EnsurePrivateFolder(candidate) ? candidate : base;
}

}  // namespace

bool NetInitialize(const wxString& folder)
{
    {
        std::lock_guard lock(netTempFolderLock);
        netTempFolder = IsPrivateFolder(folder) ? folder : MakePrivateNetFolder();
    }
    // OpenSSL 3 guards its own shared state: it needs no locking callbacks.
    OPENSSL_init_ssl(0, nullptr);
    return curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
}

bool NetCleanup()
{
    curl_global_cleanup();
    return true;
}

wxString GetNetTempFolder(bool withSeparator)
{
    std::lock_guard lock(netTempFolderLock);
    // Clone makes a deep copy, so no string buffer is shared between threads once the lock is
    // released.
    wxString folder = netTempFolder.Clone();
    if (withSeparator && !folder.empty())
        folder << wxFileName::GetPathSeparator();
    return folder;
}

}  // namespace qor
