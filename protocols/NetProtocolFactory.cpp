#include "protocols/NetProtocolFactory.h"

#include "protocols/NetProtocolFTP.h"

namespace qor {

NetProtocol* CreateNetProtocol(const NetAccountProperties& properties, wxEvtHandler* owner)
{
    switch (NetAccountRecord(properties).GetAccountType()) {
    case NET_ACCOUNT_FTP:
        return new NetProtocolFTP(properties, owner);
    case NET_ACCOUNT_FTPS:
        return new NetProtocolFTPS(properties, owner);
    case NET_ACCOUNT_SFTP:
        return new NetProtocolSFTP(properties, owner);
    default:
        return nullptr;
    }
}

}  // namespace qor
