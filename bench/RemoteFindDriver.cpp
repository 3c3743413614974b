// The driver of remote-find-bench.sh: one find in files of a remote folder
// of the loopback servers, as the program runs it: the account from the
// shared account file, the network manager and its threads, the search-path
// downloader's folder-index build, then the find broker over the copies.
// Prints the number of matching lines, whether the search ended incomplete
// (by the mark the program sets on its lines), whether the list ends with
// its summary row, how many messages the search gave (as a user reads them
// in the output), and the seconds from the driver's start to the search's
// end on standard output: its start and login are counted, as a peer's are,
// but not the removal of its copies afterwards (the program removes them
// when it ends).
//   remote_find_driver <servers folder> <FTP|SFTP> <remote folder> <text> [connections]
// The servers folder is the one loopback-servers.sh started; the remote
// folder is a path as the account sees it; the account allows `connections`
// connections (4 unless given, what the account manager gives a new account).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/init.h>

#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindBroker.h"
#include "Net/NetEvent.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/accountlist.h"
#include "accounts/AccountStore.h"
#include "bench/DriverEvents.h"
#include "bench/DriverSupport.h"
#include "config/ovConfig.h"
#include "platform/FileNameConversion.h"
#include "protocols/NetStartup.h"
#include "protocols/NetTrust.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "tests/protocols/LoopbackServers.h"
#include "util/thread.h"

namespace {

using olvex::bench::CountFoundLines;
using olvex::bench::EndSearch;
using olvex::bench::EndsWithSummary;
using olvex::bench::FindFrame;
using olvex::bench::PrivateFolder;
using olvex::bench::PumpUntil;
using olvex::bench::UseFindSettings;
using olvex::test::LoopbackServers;
using Clock = std::chrono::steady_clock;

int Run(Clock::time_point started, const std::string& protocol, const std::string& folder, const std::string& text,
        const std::string& connections)
{
    PrivateFolder own("olvex-remote", {"tmp", "store", "accounts", "net"});
    ::setenv("XDG_CONFIG_HOME", own.Path().c_str(), 1);
    ::setenv("TMPDIR", (own.Path() / "tmp").c_str(), 1);
    SetupConfigPaths("", "");
    UseFindSettings(olvex::bench::FindSyntax::Literal, text);

    const LoopbackServers& servers = LoopbackServers::Get();
    const std::string portKey = protocol == "SFTP" ? "PORT_SFTP" : "PORT_FTP";
    {
        std::ofstream(own.Path() / "net" / "known_hosts") << servers.ProftpdKnownHost("PORT_SFTP") << "\n";
    }
    qor::SetNetTrustFiles({own / "net/certificates", own / "net/known_hosts"});
    qor::NetInitialize(own / "tmp");

    qor::NetAccountProperties account = olvex::test::LoopbackAccount(wxString::FromUTF8(protocol), portKey);
    account["Use Extended FTP Commands"] = "false";
    account["Connection Limit"] = wxString::FromUTF8(connections);
    const wxString accountId = account["Account Id"];
    qor::NetManagerConfig config;
    config.accountStoreLocator = BuildDefaultAccountLocator(own / "accounts");
    {
        qor::AccountList list;
        list.Insert(account);
        const std::unique_ptr<qor::AccountStore> store(CreateAccountStore(config.accountStoreLocator));
        if (store == nullptr || !store->Save(list))
            throw std::runtime_error("the account could not be stored");
    }
    FindFrame frame(true);
    frame.Bind(qorEVT_NET_LOG, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
    config.listener = &frame;
    config.listenerIds = {12999};

    std::uint64_t lines = 0;
    bool summary = false;
    double seconds = 0;
    {
        qor::NetworkManager manager(config);
        if (!manager.EnsureAccountsLoaded())
            throw std::runtime_error("the account could not be loaded");
        qor::FTPSearchPathDownloader downloader(&manager, &frame);
        const wxString storePath = own / "store";
        qor::SearchManager searches(0, nullptr, storePath);
        qor::SearchResultDataStore store(&frame, &searches, storePath);
        store.ClearResults();
        store.EnableContentMode();
        qor::FindBroker broker(&frame, &manager, &downloader, nullptr, qor::FindComponentsFor({&frame, &store, nullptr, 0}));

        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        const std::string scheme = protocol == "SFTP" ? "sftp" : "ftp";
        request.FindInFilesPaths.Add(wxString::FromUTF8("QORNET::" + accountId.utf8_string() + "::" + scheme +
                                                        "://127.0.0.1:" + servers[portKey] + folder + "/"));
        wxArrayString roots;
        bool hadRemote = false;
        downloader.ExpandSearchPaths(request.FindInFilesPaths, roots, hadRemote);
        broker.StartSearch(request);
        PumpUntil([&] { return frame.finished && downloader.IsReady(); });
        seconds = std::chrono::duration<double>(Clock::now() - started).count();
        lines = CountFoundLines(store);
        summary = EndsWithSummary(store);

        downloader.Shutdown();
        EndSearch(broker, store, searches);
        manager.SaveStateAndCloseWindows();
        manager.WaitForThreads(std::chrono::seconds(30));
    }
    qor::qorRegisteredThread::WaitUntilAllEnded(std::chrono::seconds(30));
    qor::NetCleanup();
    ovConfig::Release();
    std::printf("lines=%llu incomplete=%d summary=%d messages=%zu seconds=%.3f\n",
                static_cast<unsigned long long>(lines), frame.incomplete ? 1 : 0, summary ? 1 : 0, frame.messages,
                seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const Clock::time_point started = Clock::now();
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s <servers folder> <FTP|SFTP> <remote folder> <text> [connections]\n", argv[0]);
        return 2;
    }
    ::setenv("OLVEX_NET_SERVERS", argv[1], 1);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    platform::UseLosslessFileNames();
    try {
        return Run(started, argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "4");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
