#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

#include <wx/string.h>

#include "protocols/NetProtocolCurl.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/EventPump.h"

namespace olvex::test {

// Every protocol log line `owner` received so far, joined.
inline wxString LogText(NetEventRecorder& owner)
{
    PumpFor(std::chrono::milliseconds(1));
    wxString text;
    for (const auto& line : owner.logs)
        text << line->Text;
    return text;
}

// The kind and size of each name the protocol's last listing gave.
inline std::map<wxString, std::pair<int, int64_t>> Listed(const qor::NetProtocolCurl& protocol)
{
    std::map<wxString, std::pair<int, int64_t>> listed;
    for (const qor::NetFileItem& item : protocol.GetListingItems())
        listed[item.Name] = {item.Kind, item.Kind == qor::FileItemTypeDirectory ? 0 : item.Size};
    return listed;
}

}  // namespace olvex::test
