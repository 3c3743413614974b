#pragma once

#include <atomic>
#include <memory>

#include <wx/event.h>
#include <wx/string.h>

#include "protocols/NetAccountRecord.h"

namespace qor {

// The connection to one remote account, owned and driven by one network
// thread: every remote operation is a virtual operation called only on that
// thread. Operations answer false (never throw) and leave their details in
// the protocol's state, which the thread copies into the result event.
class NetProtocol {
public:
    NetProtocol(const NetAccountProperties& properties, wxEvtHandler* owner);
    NetProtocol(const NetProtocol&) = delete;
    NetProtocol& operator=(const NetProtocol&) = delete;
    virtual ~NetProtocol();

    virtual bool Open(const wxString& text);
    virtual bool Disconnect();
    virtual bool Connect();
    // The URL of `path` on `host`:`port` by this protocol's account.
    virtual wxString BuildUrl(const wxString& host, int port, const wxString& path, bool asFolder) = 0;
    virtual NetAccountRecord* GetAccount() { return m_account.get(); }

    // Ends the connection, then stores every key of `properties` into the
    // account (other keys stay). The next operation connects anew.
    void UpdateAccount(const NetAccountProperties& properties);
    // Ends the connection, then stores one account value.
    void SetAccountValue(const wxString& key, const wxString& value);

    bool IsCancelled() const { return m_cancelled; }
    void SetCancelled(bool cancelled) { m_cancelled = cancelled; }
    wxEvtHandler* GetEventSink() const { return m_eventSink; }
    wxString GetRegistrantId() const { return m_registrantId; }
    void SetRegistrantId(const wxString& id) { m_registrantId = id; }
    wxString GetRequestId() const { return m_requestId; }
    void SetRequestId(const wxString& id) { m_requestId = id; }
    wxString GetThreadId() const { return m_threadId; }
    void SetThreadId(const wxString& id) { m_threadId = id; }
    // Written by a cancel on another thread, polled by the running operation.
    bool IsAbortRequested() const { return m_abortRequested.load(); }
    void SetAbortRequested(bool abort) { m_abortRequested.store(abort); }
    wxString GetLastError() const { return m_lastError; }
    void SetLastError(const wxString& text) { m_lastError = text; }

protected:
    bool m_cancelled = false;
    std::unique_ptr<NetAccountRecord> m_account;
    wxEvtHandler* m_eventSink;
    wxString m_registrantId;
    wxString m_requestId;
    wxString m_threadId;
    std::atomic<bool> m_abortRequested{false};
    wxString m_lastError;
};

}  // namespace qor
