#pragma once

#include "protocols/NetProtocolCurl.h"

namespace qor {

// The three concrete protocols: alike in behaviour, told apart by their type.
class NetProtocolFTP : public NetProtocolCurl {
public:
    using NetProtocolCurl::NetProtocolCurl;
};

class NetProtocolFTPS : public NetProtocolCurl {
public:
    using NetProtocolCurl::NetProtocolCurl;
};

class NetProtocolSFTP : public NetProtocolCurl {
public:
    using NetProtocolCurl::NetProtocolCurl;
};

}  // namespace qor
