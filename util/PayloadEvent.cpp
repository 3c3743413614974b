#include "util/PayloadEvent.h"

namespace qor {

PayloadEvent::PayloadEvent(const PayloadEvent& other)
    : wxEvent(other),
      m_payload(other.m_payload),
      m_clientData(other.m_clientData),
      m_int(other.m_int),
      m_extraLong(other.m_extraLong),
      m_text(other.m_text.Clone())
{
}

void PostPayloadEvent(wxEvtHandler* owner, wxEventType type, int id, wxClientData* payload)
{
    if (owner == nullptr) {
        delete payload;
        return;
    }
    PayloadEvent event(type, id);
    event.SetClientObject(payload);
    wxPostEvent(owner, event);
}

}  // namespace qor
