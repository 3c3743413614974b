/*
 * Lets a test run searches through the real panel and read what came out. The constructor builds
 * manager, stores and broker, then gives the panel its host; from there the panel calls back
 * through FindFilesHost, and those calls are forwarded, counted or copied into public fields.
 * BeginSearch sends find-in-files requests to the broker, whose events return to the frame and
 * tell the panel when the search is over. Results arrive through events, so the event loop has to
 * be pumped between starting a search and reading them.
 */
#pragma once

// The find-files panel in a frame that serves it as the main frame does:
// the real search manager, two result stores and the find broker, the
// find-files output over the stores, a 400 ms search timer and the status
// texts. Messages the panel and its path list would show in boxes are
// recorded. The stores keep their files in `storeFolder` (a temporary folder
// of the rig's own when empty). Every thread is stopped and waited for when
// the rig goes.

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "FindWhat/FindBroker.h"
#include "FindWhat/FindBrokerRequest.h"
#include "FindWhat/OutputWindowMessage.h"
#include "Net/manager/NetworkManager.h"
#include "dialogs/FWSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/findfiles/FindFilesHost.h"
#include "search/SearchManager.h"
#include "search/SearchRequest.h"
#include "search/SearchResultDataStore.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/ovMessageCtrlVirtual.h"
#include "views/ovOutputNotebook.h"

namespace olvex::test {

class FindFilesPanelRig : public wxFrame, public FindFilesHost {
public:
    explicit FindFilesPanelRig(const wxString& storeFolder = wxString())
        : wxFrame(nullptr, wxID_ANY, "Olvex", wxDefaultPosition, wxSize(900, 760))
    {
        const wxString folder = storeFolder.empty() ? storeDir.WxPath() : storeFolder;
        // The sinks are static and capture this rig, so they serve one rig at a time and the
        // destructor has to clear them. They are set before the panel exists, so that a message
        // from its construction is recorded too.
        FWSetup::SetMessageSink([this](const wxString& text, const wxString&) { messages.push_back(text); });
        SearchPathListCtrl::SetMessageSink([this](const wxString& text, bool) { messages.push_back(text); });
        panel = new FWSetup(this, 10949);
        output = new ovFWOutput(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 250), 0x80000);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        sizer->Add(output, 0, wxEXPAND);
        SetSizer(sizer);
        // The stores are given the manager, and the broker the stores, so they are built in this
        // order and shut down in the opposite one.
        manager = std::make_unique<qor::SearchManager>(0, panel, folder);
        for (auto& store : stores)
            store = std::make_unique<qor::SearchResultDataStore>(panel, manager.get(), folder);
        for (int page : {0, 1})
            output->SetDataStore(page, stores[page].get());
        broker = std::make_unique<qor::FindBroker>(this, &net, nullptr, nullptr,
                                                   qor::FindComponentsFor({this, stores[0].get(), stores[1].get()}));
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent&) {
            ++brokerEvents;
            // A broker event may arrive while a search still runs; the panel is told of the end
            // once the broker is no longer searching.
            if (!broker->IsSearching())
                panel->OnSearchFinished();
        });
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            // The event carries the message as a plain pointer; this handler owns it and deletes
            // it on return.
            std::unique_ptr<OutputWindowMessage> message(static_cast<OutputWindowMessage*>(event.GetClientObject()));
            for (const OUTWINSTRUCT& line : message->Lines)
                output->GetNotebook()->AddMessage(line.text, &line);
        });
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { panel->UpdateProgress(); });
        // By now the manager, stores and broker behind the host's getters exist. LoadSettings
        // picks up what the test stored before making the rig.
        panel->SetHost(this);
        panel->LoadSettings();
        Show();
        PumpWindowsUntil([this] { return IsShownOnScreen(); }, 2000);
    }
    ~FindFilesPanelRig() override
    {
        // The timer stops first, so no tick reaches the panel during the pumping below. The
        // engines are asked to stop one after another and waited for with events running, the
        // manager last because the stores were given a pointer to it.
        m_timer.Stop();
        broker->Shutdown();
        EXPECT_TRUE(PumpUntil([&] { return broker->IsThreadEnded(); }));
        for (auto& store : stores) {
            store->Shutdown();
            EXPECT_TRUE(PumpUntil([&] { return store->IsShutdownComplete(); }));
        }
        manager->Shutdown();
        EXPECT_TRUE(PumpUntil([&] { return manager->IsThreadEnded(); }));
        FWSetup::SetMessageSink({});
        SearchPathListCtrl::SetMessageSink({});
    }

    // Presses a button of the panel as a click does.
    void Press(wxWindow* button)
    {
        // Sent straight to the panel, so the press goes through even if the button is disabled.
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        panel->ProcessWindowEvent(event);
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->ProcessWindowEvent(event);
    }
    // The names of the target store's rows, summary rows among them.
    std::vector<wxString> RowNames(int page = 0)
    {
        // Reads the store of the given page, not the one the settings select. A row the store
        // can't give is left out, so the result can be shorter than GetCount().
        std::vector<wxString> names;
        for (std::uint64_t row = 0; row < stores[page]->GetCount(); ++row) {
            SearchResultItem item;
            if (stores[page]->GetItem(row, item))
                names.push_back(item.GetName());
        }
        return names;
    }
    std::vector<wxString> MessageLines()
    {
        std::vector<wxString> lines;
        auto* list = output->GetNotebook()->GetMessageList();
        for (std::uint32_t i = 0; i < list->GetLineCount(); ++i)
            lines.push_back(list->GetLine(i));
        return lines;
    }

    // FindFilesHost
    qor::SearchManager* GetSearchManager() override { return manager.get(); }
    qor::FindBroker* GetFindBroker() const override { return broker.get(); }
    qor::FTPSearchPathDownloader* GetSearchPathDownloader() override { return nullptr; }
    ovListCtrlVirtual* GetTargetResultList() override { return output->GetResultList(Target()); }
    qor::SearchResultDataStore* GetTargetResultStore() const override { return stores[Target()].get(); }
    bool IsSavingResults() const override { return stores[0]->IsSaving() || stores[1]->IsSaving(); }
    // The page in front, which can differ from Target(): the settings decide where results go, the
    // notebook which page is cleared.
    int GetSelectedResultPage() override { return output->GetNotebook()->IsSecondListCurrent() ? 1 : 0; }
    wxEvtHandler* GetFrameEventHandler() override { return this; }
    void QueueProgressEvent(int id) override { ++progressEvents[id]; }
    void PostSearchEnded() override { ++searchesEnded; }
    void BeginSearch(SearchRequest& request) override
    {
        // Copies taken before the search starts, so they show the request and the message lines as
        // they were at that moment.
        requests.push_back(request.Kind);
        handedOver = request.Criteria;
        messagesAtHandOver = MessageLines();
        if (request.Kind == SRK_FIND_IN_FILES)
            broker->StartSearch(request);
        else
            m_timer.Start(400);
    }
    void AddOutputTextAndShow(const wxString& text, bool show) override
    {
        output->AddMessage(text);
        if (show)
            output->SetSelection(ovFWOutput::kMessagesPage);
    }
    void ClearOutputs() override
    {
        output->ClearResultPage(GetSelectedResultPage());
        output->ClearMessages();
    }
    void ShowFindFilesOutput() override {}
    void ShowSearchingStatus() override { UpdateStatusText("Searching...", 0); }
    void UpdateStatusText(const wxString& text, int field) override { status[field] = text; }
    void HideProgressGauge() override {}
    void ResetProgressCounters() override {}
    void StartSearchTimer() override { m_timer.Start(400); }
    void StopSearchTimer() override { m_timer.Stop(); }
    void SetSearchRunning(bool active) override { searchActive = active; }
    wxString GetExplorerFolder() override { return wxString(); }

    // Children of the frame, which deletes them.
    FWSetup* panel = nullptr;
    ovFWOutput* output = nullptr;
    // Declaration order matters: members are destroyed from last to first, so the broker goes
    // before the stores, these before the manager, and the folder after all of them.
    TempDir storeDir;
    qor::NetworkManager net{qor::NetManagerConfig()};
    std::unique_ptr<qor::SearchManager> manager;
    std::unique_ptr<qor::SearchResultDataStore> stores[2];
    std::unique_ptr<qor::FindBroker> broker;
    std::vector<wxString> messages;
    std::vector<wxString> messagesAtHandOver;
    std::vector<int> requests;
    SearchCriteria handedOver;
    std::map<int, int> progressEvents;
    std::map<int, wxString> status;
    int brokerEvents = 0;
    int searchesEnded = 0;
    bool searchActive = false;

private:
    // Any nonzero setting means the second store.
    static int Target() { return ovConfig::Get()->GetFWSendResults() != 0 ? 1 : 0; }

    wxTimer m_timer;
};

}  // namespace olvex::test
