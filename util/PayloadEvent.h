#pragma once

#include <wx/clntdata.h>
#include <wx/event.h>
#include <wx/string.h>

namespace qor {

// The event that engines post to their owners. The engines link only the
// toolkit's base library, where wxCommandEvent does not exist; this event
// carries what they use of it: an id, a client object (the payload, deleted by
// the handler that receives it), an int, a long and a text. Safe to post from
// a worker thread: cloning deep-copies the text.
class PayloadEvent : public wxEvent {
public:
    explicit PayloadEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxEvent(id, type) {}
    PayloadEvent(const PayloadEvent& other);

    wxEvent* Clone() const override { return new PayloadEvent(*this); }
    wxEventCategory GetEventCategory() const override { return wxEVT_CATEGORY_THREAD; }

    void SetClientObject(wxClientData* payload) { m_payload = payload; }
    wxClientData* GetClientObject() const { return m_payload; }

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
    wxClientData* m_payload = nullptr;
    void* m_clientData = nullptr;
    int m_int = 0;
    long m_extraLong = 0;
    wxString m_text;
};

// Posts an event of `type` and `id` carrying `payload` to `owner`; without an
// owner the payload is deleted at once.
void PostPayloadEvent(wxEvtHandler* owner, wxEventType type, int id, wxClientData* payload);

}  // namespace qor
