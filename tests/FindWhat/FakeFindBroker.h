#pragma once

#include <functional>
#include <vector>

#include "FindWhat/FindBrokerInterface.h"

namespace olvex::test {

struct DuplicateReport {
    wxString Label;
    DuplicateFilePair Pair;
};

// A broker that keeps what the duplicate finder reports, on the calling
// thread; `onStatus` runs for every status text (to stop a search midway).
class FakeFindBroker : public qor::FindBrokerInterface {
public:
    qor::NetManager* GetNetManager() override { return NetManager; }
    int SetStatusText(const wxString& text) override
    {
        StatusTexts.push_back(text);
        if (OnStatus)
            OnStatus();
        return 0;
    }
    wxString GetStatusText() override { return StatusTexts.empty() ? wxString() : StatusTexts.back(); }
    void PostDuplicateResult(const wxString& label, DuplicateFilePair& pair) override
    {
        if (OnReport)
            OnReport(label, pair);
        else
            Reports.push_back({label, pair});
    }
    void NotifyFinished() override {}
    bool ArePathsReady() override { return true; }

    qor::NetManager* NetManager = nullptr;
    std::vector<wxString> StatusTexts;
    std::vector<DuplicateReport> Reports;
    std::function<void()> OnStatus;
    std::function<void(const wxString&, DuplicateFilePair&)> OnReport;
};

}  // namespace olvex::test
