#pragma once

// What the main frame holds for find in files: a search manager, its two
// result stores in content mode and a find broker over them, all reporting
// to `frame`; the broker's searches wait for `downloader`'s remote paths and
// send duplicates to `duplicatesWindow` when given; `scanThreads` threads
// read files ahead of the walk (0: one per core); the stores keep their
// files in `storeFolder` (a temporary folder of the rig's own when empty).
// Every thread is stopped and waited for when the rig goes.

#include <memory>

#include <gtest/gtest.h>

#include "FindWhat/FindBroker.h"
#include "FindWhat/FindBrokerRequest.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

class FindInFilesRig {
public:
    FindInFilesRig(wxEvtHandler* frame, qor::NetManager* net,
                   const qor::FTPSearchPathDownloader* downloader = nullptr,
                   wxEvtHandler* duplicatesWindow = nullptr, unsigned scanThreads = 0,
                   const wxString& storeFolder = wxString())
        : folder(storeFolder.empty() ? storeDir.WxPath() : storeFolder),
          manager(0, nullptr, folder),
          first(frame, &manager, folder),
          second(frame, &manager, folder)
    {
        for (qor::SearchResultDataStore* store : {&first, &second}) {
            store->ClearResults();
            store->EnableContentMode();
        }
        broker = std::make_unique<qor::FindBroker>(frame, net, downloader, duplicatesWindow,
                                                   qor::FindComponentsFor({frame, &first, &second, scanThreads}));
    }
    ~FindInFilesRig()
    {
        broker->Shutdown();
        EXPECT_TRUE(PumpUntil([&] { return broker->IsThreadEnded(); }));
        for (qor::SearchResultDataStore* store : {&first, &second}) {
            store->Shutdown();
            EXPECT_TRUE(PumpUntil([&] { return store->IsShutdownComplete(); }));
        }
        manager.Shutdown();
        EXPECT_TRUE(PumpUntil([&] { return manager.IsThreadEnded(); }));
    }
    FindInFilesRig(const FindInFilesRig&) = delete;
    FindInFilesRig& operator=(const FindInFilesRig&) = delete;

    TempDir storeDir;
    const wxString folder;
    qor::SearchManager manager;
    qor::SearchResultDataStore first;
    qor::SearchResultDataStore second;
    std::unique_ptr<qor::FindBroker> broker;
};

}  // namespace olvex::test
