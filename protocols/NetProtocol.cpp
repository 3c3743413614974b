#include "protocols/NetProtocol.h"

namespace qor {

NetProtocol::NetProtocol(const NetAccountProperties& properties, wxEvtHandler* owner)
    : m_account(std::make_unique<NetAccountRecord>(properties)), m_eventSink(owner)
{
}

NetProtocol::~NetProtocol() = default;

bool NetProtocol::Open(const wxString&)
{
    return false;
}

bool NetProtocol::Disconnect()
{
    return false;
}

bool NetProtocol::Connect()
{
    return false;
}

void NetProtocol::UpdateAccount(const NetAccountProperties& properties)
{
    Disconnect();
    m_account->SetValues(properties);
}

void NetProtocol::SetAccountValue(const wxString& key, const wxString& value)
{
    Disconnect();
    m_account->SetValue(key, value);
}

}  // namespace qor
