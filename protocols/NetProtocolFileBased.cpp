/*
 * Default bodies for the file-transfer operations: each one ignores its arguments, changes no
 * member and returns false, or 0 from Checksum. A protocol class therefore replaces just the
 * operations it supports, and a command for another one still ends in an ordinary failed result.
 */
#include "protocols/NetProtocolFileBased.h"

namespace qor {

bool NetProtocolFileBased::QueryFeatures()
{
    return false;
}

bool NetProtocolFileBased::ConnectOnly7(const wxString&, const wxString&)
{
    return false;
}

bool NetProtocolFileBased::ConnectOnly8(const wxString&, const wxString&)
{
    return false;
}

bool NetProtocolFileBased::Download(const wxString&, const wxString&, const wxString&, wxDateTime*)
{
    // The `modified` target is left unwritten, so a caller that passes one must not read it after
    // false.
    return false;
}

int NetProtocolFileBased::Checksum(const wxString&, const wxString&, int, int)
{
    return 0;
}

bool NetProtocolFileBased::Upload(const wxString&, const wxString&)
{
    return false;
}

bool NetProtocolFileBased::Delete(const wxString&)
{
    return false;
}

bool NetProtocolFileBased::CreateFile(const wxString&)
{
    return false;
}

bool NetProtocolFileBased::RemoveDir(const wxString&)
{
    return false;
}

bool NetProtocolFileBased::MakeDir(const wxString&)
{
    return false;
}

bool NetProtocolFileBased::Rename(const wxString&, const wxString&)
{
    return false;
}

bool NetProtocolFileBased::ConnectOnly16(const wxString&, void*)
{
    return false;
}

bool NetProtocolFileBased::List(const wxString&, const wxString&, bool)
{
    return false;
}

bool NetProtocolFileBased::ChangeDir(const wxString&, const wxString&, const wxString&, bool)
{
    // False here also keeps NetThreadFileBased::CallProtocol from going on to QueryChecksums.
    return false;
}

bool NetProtocolFileBased::QueryChecksums(const wxString&, int, int&)
{
    // `kinds` keeps the value it came with: a command queued with -1 still reports -1 as the
    // RequestNumber of its result.
    return false;
}

bool NetProtocolFileBased::OpenItem(const wxString&, const wxString&, const wxString&, bool)
{
    return false;
}

bool NetProtocolFileBased::UploadFolder(const wxString&, const wxString&, const std::vector<NetFileItem>&)
{
    return false;
}

bool NetProtocolFileBased::BuildFolderIndex(const wxString&, const wxString&, const std::vector<NetFileItem>&,
                                            int64_t, int64_t, bool, const wxArrayString&, const wxArrayString&,
                                            int)
{
    return false;
}

bool NetProtocolFileBased::DeleteFolder(const wxString&, const std::vector<NetFileItem>&, bool)
{
    return false;
}

}  // namespace qor
