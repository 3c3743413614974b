/*
 * Asks GIO which application handles a file type, a file or a URL scheme, and launches it. The
 * query works on an extension alone and starts nothing, whereas the two launch functions hand over
 * a URI and report whether GIO could start the handler. Objects and texts that GLib gives to the
 * caller are held in unique_ptr with the two deleters, and a GError is freed by hand.
 */
#include "platform/FileAssociation.h"
#include "platform/FileNameConversion.h"

#include <memory>

#include <gio/gio.h>

namespace platform {

namespace {

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

struct GObjectDeleter {
    void operator()(void* p) const { g_object_unref(p); }
};

}  // namespace

bool QueryDefaultApplicationName(const wxString& fileType, wxString& application)
{
    application.clear();
    if (fileType.empty())
        return false;

    const wxString sampleName = "file" + fileType;
    // With no data given, the guess rests on the name alone: ".txt" is asked as "file.txt".
    const GText contentType(g_content_type_guess(sampleName.utf8_str(), nullptr, 0, nullptr));
    if (!contentType || g_content_type_is_unknown(contentType.get()))
        return false;

    const std::unique_ptr<GAppInfo, GObjectDeleter> app(g_app_info_get_default_for_type(contentType.get(), FALSE));
    if (!app)
        return false;
    const char* executable = g_app_info_get_executable(app.get());
    if (executable == nullptr || *executable == '\0')
        return false;
    const GText found(g_find_program_in_path(executable));
    if (!found)
        return false;

    // "/usr/bin/viewer" is answered as "viewer".
    const GText baseName(g_path_get_basename(executable));
    application = wxString::FromUTF8(baseName.get());
    return !application.empty();
}

bool LaunchDefaultApplication(const wxString& path)
{
    const std::unique_ptr<GFile, GObjectDeleter> file(g_file_new_for_path(platform::NativeName(path)));
    const GText uri(g_file_get_uri(file.get()));
    GError* error = nullptr;
    const bool started = uri && g_app_info_launch_default_for_uri(uri.get(), nullptr, &error);
    if (error != nullptr)
        g_error_free(error);
    return started;
}

bool LaunchSchemeHandler(const wxString& url)
{
    const wxString scheme = url.BeforeFirst(':');
    // BeforeFirst returns the whole text when there is no colon.
    if (scheme.empty() || scheme == url)
        return false;
    // The handler itself, not the whole default launch: that one falls back
    // on a portal that accepts an address nothing will open.
    const std::unique_ptr<GAppInfo, GObjectDeleter> app(g_app_info_get_default_for_uri_scheme(scheme.utf8_str()));
    if (!app)
        return false;
    const wxScopedCharBuffer text = url.utf8_str();
    // A one-element list on the stack; it borrows `text`, which has to outlive the launch.
    GList uris{const_cast<char*>(text.data()), nullptr, nullptr};
    GError* error = nullptr;
    const bool started = g_app_info_launch_uris(app.get(), &uris, nullptr, &error);
    if (error != nullptr)
        g_error_free(error);
    return started;
}

}  // namespace platform
