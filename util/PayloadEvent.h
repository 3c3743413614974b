#pragma once

#include <atomic>
#include <memory>

#include <wx/clntdata.h>
#include <wx/event.h>
#include <wx/string.h>

namespace qor {

// The event that engines post to their owners. The engines link only the
// toolkit's base library, where wxCommandEvent does not exist; this event
// carries what they use of it: an id, a client object (the payload), a
// non-owning client-data pointer, an int, a long and a text. Safe to post from
// a worker thread: cloning deep-copies the text.
//
// The payload belongs to the handler that takes it with GetClientObject (and
// deletes it, as every handler does). A payload that no handler took, because
// none was bound or the one bound never looked, is deleted once with the last
// copy of the event.
class PayloadEvent : public wxEvent {
public:
    explicit PayloadEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxEvent(id, type) {}
    PayloadEvent(const PayloadEvent& other);

    wxEvent* Clone() const override { return new PayloadEvent(*this); }
    wxEventCategory GetEventCategory() const override { return wxEVT_CATEGORY_THREAD; }

    // The event's new payload; a payload set before and never taken is freed
    // once the event's copies are gone.
    void SetClientObject(wxClientData* payload);
    // Hands the payload over to the caller, who deletes it.
    wxClientData* GetClientObject() const;

    // A pointer that the event carries without owning it.
    void SetClientData(void* data) { m_clientData = data; }
    void* GetClientData() const { return m_clientData; }

    void SetInt(int value) { m_int = value; }
    int GetInt() const { return m_int; }
    void SetExtraLong(long value) { m_extraLong = value; }
    long GetExtraLong() const { return m_extraLong; }
    void SetString(const wxString& text) { m_text = text.Clone(); }
    const wxString& GetString() const { return m_text; }

private:
    // Shared by the copies of one event: the toolkit clones a posted event.
    struct PayloadSlot {
        explicit PayloadSlot(wxClientData* data) : payload(data) {}
        ~PayloadSlot();
        wxClientData* payload;
        std::atomic<bool> taken{false};
    };

    std::shared_ptr<PayloadSlot> m_slot;
    void* m_clientData = nullptr;
    int m_int = 0;
    long m_extraLong = 0;
    wxString m_text;
};

// Posts an event of `type` and `id` carrying `payload` to `owner`; without an
// owner the payload is deleted at once.
void PostPayloadEvent(wxEvtHandler* owner, wxEventType type, int id, wxClientData* payload);

}  // namespace qor
