/*
 * Carries a payload through event copies that share one slot. Taking the payload marks the slot,
 * and the last copy to go deletes a payload still unmarked.
 */
#include "util/PayloadEvent.h"

namespace qor {

PayloadEvent::PayloadSlot::~PayloadSlot()
{
    if (!taken.load(std::memory_order_acquire))
        delete payload;
}

PayloadEvent::PayloadEvent(const PayloadEvent& other)
    : wxEvent(other),
      m_slot(other.m_slot),
      m_clientData(other.m_clientData),
      m_int(other.m_int),
      m_extraLong(other.m_extraLong),
      m_text(other.m_text.Clone())
{
}

void PayloadEvent::SetClientObject(wxClientData* payload)
{
    // A second slot for the same untaken pointer would delete it twice.
    if (m_slot != nullptr && m_slot->payload == payload && !m_slot->taken.load())
        return;
    m_slot = payload == nullptr ? nullptr : std::make_shared<PayloadSlot>(payload);
}

wxClientData* PayloadEvent::GetClientObject() const
{
    if (m_slot == nullptr)
        return nullptr;
    m_slot->taken.store(true, std::memory_order_release);
    return m_slot->payload;
}

void PostPayloadEvent(wxEvtHandler* owner, wxEventType type, int id, wxClientData* payload)
{
    if (owner == nullptr) {
        delete payload;
        return;
    }
    PayloadEvent event(type, id);
    event.SetClientObject(payload);
    // Queues a clone that shares the slot, so the payload outlives the local event.
    wxPostEvent(owner, event);
}

}  // namespace qor
