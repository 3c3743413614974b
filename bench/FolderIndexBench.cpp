// Files per second of a folder-index build in mirror mode (what a remote
// search asks for) against the loopback servers: 2,000 files of 1 KB in 20
// folders, fetched once over FTP and once over SFTP into a new index root.
// Run by folder-index-bench.sh, which starts the servers.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "protocols/NetProtocolCurl.h"
#include "protocols/NetProtocolFactory.h"
#include "protocols/NetStartup.h"
#include "protocols/NetTrust.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;

using olvex::test::LoopbackServers;

// The tree on the servers' disk, made once and removed at exit.
class BenchTree {
public:
    BenchTree()
    {
        const LoopbackServers& servers = LoopbackServers::Get();
        name = "bench-" + std::to_string(::getpid());
        local = servers["FTP_HOME"] + "/" + name;
        remoteParent = ::getuid() == 0 ? "/" : servers["FTP_HOME"];
        const std::string content(1024, 'x');
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::string path = local + "/folder-" + std::to_string(folder);
            wxFileName::Mkdir(wxString::FromUTF8(path), 0755, wxPATH_MKDIR_FULL);
            for (int file = 0; file < kFilesPerFolder; ++file)
                std::ofstream(path + "/file-" + std::to_string(file) + ".txt") << content;
        }
        std::ofstream(trust / "known_hosts") << servers.ProftpdKnownHost("PORT_SFTP") << "\n";
        qor::SetNetTrustFiles({wxString(), wxString::FromUTF8(trust / "known_hosts")});
        qor::NetInitialize(temp.WxPath());
    }
    ~BenchTree() { wxFileName::Rmdir(wxString::FromUTF8(local), wxPATH_RMDIR_RECURSIVE); }

    std::string name;
    std::string local;
    std::string remoteParent;
    olvex::test::TempDir trust;
    olvex::test::TempDir temp;
};

const BenchTree& Tree()
{
    static const BenchTree tree;
    return tree;
}

void BuildIndex(benchmark::State& state, const char* protocolName, const char* portKey)
{
    if (!LoopbackServers::Get().Running()) {
        state.SkipWithError("the loopback servers are not running (OLVEX_NET_SERVERS)");
        return;
    }
    const BenchTree& tree = Tree();
    qor::NetAccountProperties account = olvex::test::LoopbackAccount(protocolName, portKey);
    account["Use Extended FTP Commands"] = "false";
    std::unique_ptr<qor::NetProtocolCurl> protocol(
        dynamic_cast<qor::NetProtocolCurl*>(qor::CreateNetProtocol(account, nullptr)));
    if (!protocol || !protocol->Connect()) {
        state.SkipWithError("no connection");
        return;
    }
    protocol->SetRequestId("bench");
    qor::NetFileItem folder;
    folder.Name = wxString::FromUTF8(tree.name);
    folder.Kind = qor::FileItemTypeDirectory;
    size_t fetched = 0;
    // Made and removed outside the timed part: the peers' runs do not count
    // the removal of what they fetched either.
    olvex::test::TempDir root;
    for (auto _ : state) {
        protocol->BuildFolderIndex(wxString::FromUTF8(tree.remoteParent), root.WxPath(), {folder}, 0x1, 0, true,
                                   wxArrayString(), wxArrayString(), 0);
        for (const qor::NetFileItem& item : protocol->GetListingItems())
            fetched += item.Flag6 && item.Kind == qor::FileItemTypeFile;
    }
    if (fetched != static_cast<size_t>(state.iterations()) * kFolders * kFilesPerFolder)
        state.SkipWithError("not every file was fetched");
    state.SetItemsProcessed(static_cast<int64_t>(fetched));
}

// One listing line of 10 MB arriving in chunks of 16 KB, as libcurl hands a
// listing over: the time grows with the line's length, not with its square.
void LongListingLine(benchmark::State& state)
{
    const size_t length = 10 * 1024 * 1024;
    const size_t chunk = 16 * 1024;
    const std::string line = "-rw-r--r-- 1 u g 5 Mar  5  2021 " + std::string(length, 'n') + "\n";
    qor::NetProtocolCurl protocol(olvex::test::TestAccount("bench", "user", "password"), nullptr);
    for (auto _ : state) {
        for (size_t at = 0; at < line.size(); at += chunk)
            protocol.ListEnd(line.data() + at, std::min(chunk, line.size() - at));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

BENCHMARK(LongListingLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BuildIndex, ftp, "FTP", "PORT_FTP")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BuildIndex, sftp, "SFTP", "PORT_SFTP")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
