// Apart from the trash listing, so that a program that only lists the trash
// folders does not load GIO.
#include "platform/Trash.h"
#include "platform/FileNameConversion.h"

#include <gio/gio.h>

namespace platform {

bool MoveToTrash(const wxString& path, wxString* error)
{
    GFile* file = g_file_new_for_path(platform::NativeName(path));
    GError* failure = nullptr;
    const bool moved = g_file_trash(file, nullptr, &failure);
    if (!moved && error != nullptr)
        *error = wxString::FromUTF8(failure != nullptr ? failure->message : "");
    if (failure != nullptr)
        g_error_free(failure);
    g_object_unref(file);
    return moved;
}

}  // namespace platform
