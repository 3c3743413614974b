/*
 * Lets a test drive code that asks for folder indexes without any network. A build call returns
 * AcceptBuilds at once and leaves an entry in Builds; the test takes the RequestId from there and
 * hands it to Report. Only handlers already added for that event id get the result, as nothing is
 * kept for later ones.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "Net/NetManager.h"

namespace olvex::test {

// A network manager that records the requests made of it; tests answer them
// with Report, which queues a result to the listeners as the real one does.
class FakeNetManager : public qor::NetManager {
public:
    // Serves both build calls; DefaultForm tells them apart. Of the context only Value1 is kept.
    struct Build {
        wxString DestFolder;
        wxString RemotePath;
        wxString AccountId;
        bool Recursive = false;
        bool DefaultForm = false;
        wxString RequestId;
        int64_t ContextValue = 0;
    };

    wxString GetManagerId() const override { return "{manager}"; }
    void AddListener(wxEvtHandler* handler, const std::vector<int>& ids) override
    {
        // The handler is not owned and must be removed before it is destroyed, or Report would
        // post to a dead pointer.
        Listeners.emplace_back(handler, ids);
    }
    void RemoveListener(wxEvtHandler* handler) override
    {
        std::erase_if(Listeners, [handler](const auto& entry) { return entry.first == handler; });
    }
    bool BuildFolderIndex(const wxString& destFolder, const wxString& remotePath, const wxString& accountId,
                          bool recursive, const wxString& requestId, const qor::NetCommandContext& context) override
    {
        // Recorded even when AcceptBuilds is false, so a test can see a refused request.
        Builds.push_back({destFolder, remotePath, accountId, recursive, false, requestId, context.Value1});
        return AcceptBuilds;
    }
    bool BuildFolderIndexDefault(const wxString& destFolder, const wxString& remotePath, const wxString& accountId,
                                 const wxString& requestId, const qor::NetCommandContext& context) override
    {
        Builds.push_back({destFolder, remotePath, accountId, false, true, requestId, context.Value1});
        return AcceptBuilds;
    }
    // Only noted: Report can still send a result for a cancelled id.
    void CancelRequest(const wxString& requestId) override { Cancelled.push_back(requestId); }
    wxString GetAccountURL(const wxString&, const wxString& path) override { return "ftp://example.org:21" + path; }
    bool SplitRemotePath(const wxString& accountId, const wxString& remotePath, wxArrayString& names) override
    {
        // Account 7 is the only one known; for others names stays untouched.
        if (accountId != "7")
            return false;
        wxArrayString parts = wxSplit(remotePath, '/');
        // Empty parts are dropped, so "/a//b/" adds a and b, and "/" adds nothing yet succeeds.
        for (const wxString& part : parts)
            if (!part.empty())
                names.Add(part);
        return true;
    }

    // Queues a result with `eventId` for `requestId` to every listener of that id.
    void Report(int eventId, const wxString& requestId, bool result = true, const wxString& registrant = "{manager}")
    {
        for (const auto& [handler, ids] : Listeners) {
            if (std::find(ids.begin(), ids.end(), eventId) == ids.end())
                continue;
            auto* data = new qor::NetEventData;
            // The default equals GetManagerId; another value imitates a result from a different
            // manager.
            data->RegistrantId = registrant;
            data->RequestId = requestId;
            data->Result = result;
            qor::PostPayloadEvent(handler, qorEVT_NET_COMMAND, eventId, data);
        }
    }

    bool AcceptBuilds = true;
    std::vector<Build> Builds;
    std::vector<wxString> Cancelled;
    std::vector<std::pair<wxEvtHandler*, std::vector<int>>> Listeners;
};

}  // namespace olvex::test
