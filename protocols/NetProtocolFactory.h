#pragma once

#include <functional>

#include <wx/event.h>

#include "protocols/NetProtocol.h"

namespace qor {

// Makes the protocol of an account; the caller owns the result.
using NetProtocolMaker = std::function<NetProtocol*(const NetAccountProperties&, wxEvtHandler*)>;

// FTP, FTPS and SFTP accounts get their protocol class (an unknown type text
// counts as FTP); S3, Google Docs and WebDAV accounts get none (null).
NetProtocol* CreateNetProtocol(const NetAccountProperties& properties, wxEvtHandler* owner);

}  // namespace qor
