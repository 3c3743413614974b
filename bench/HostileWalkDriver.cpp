// A folder walk against a server that makes up folders without end, with
// the default bounds: run it under /usr/bin/time -v for its peak memory.
//   hostile_walk_driver deep [stop-after-s]   100 folders a level, names of 197 bytes
//   hostile_walk_driver wide [stop-after-s]   2,000 folders a level, names of 197 bytes
//   hostile_walk_driver listing ROWS LENGTH    one folder of ROWS files, names of LENGTH bytes
//   hostile_walk_driver record DIR            what a walk's record holds for a
//                                             million entries named as those of DIR
// With stop-after-s the walk is asked to stop after that many seconds, as
// a search's Stop does. Prints the walk's result, its message, its time,
// the log it posted and the peak resident memory.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/init.h>
#include <wx/intl.h>

#include "Net/NetEventData.h"
#include "protocols/FolderWalkRecord.h"
#include "protocols/NetProtocolCurl.h"
#include "protocols/NetStartup.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/support/TempDir.h"
#include "util/PayloadEvent.h"

namespace {

// Takes the walk's events as the program's main loop does, so that they
// are not left queued; counts the log lines and their characters.
class DrainingSink : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        if (auto* payload = dynamic_cast<qor::PayloadEvent*>(event)) {
            wxClientData* data = payload->GetClientObject();
            if (auto* line = dynamic_cast<qor::LoggingEventData*>(data)) {
                ++lines;
                characters += line->Text.length();
            }
            delete data;
        }
        delete event;
    }
    long lines = 0;
    size_t characters = 0;
};

}  // namespace

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Records the entries below `top` as a walk over a server holding the same
// tree would (listed, no download), again and again under copies of the
// start until a million are recorded.
int RecordRealTree(const std::string& top)
{
    constexpr size_t kEntries = 1000000;
    qor::FolderWalkRecord record;
    qor::FolderWalkRecord::Spelling spelling;
    spelling.remote = [](const wxString& parent, const wxString& name, bool folder) {
        return parent + name + (folder ? "/" : "");
    };
    spelling.local = [](const wxString& parent, const wxString& name) { return parent + "/" + name; };
    spelling.mirrorPrefix = "/tmp/mirror/";
    record.Start("/", "/tmp/local", "account", spelling);
    const wxDateTime now = wxDateTime::Now();
    size_t names = 0;
    for (int copy = 0; record.Size() < kEntries; ++copy) {
        // The folder of each entry the walk is in, by its depth.
        std::vector<std::pair<int, wxString>> folders{{record.AddFolder(0, wxString::Format("copy%d", copy)),
                                                       wxString::Format("/copy%d/", copy)}};
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(
                 top, std::filesystem::directory_options::skip_permission_denied, error);
             entry != std::filesystem::recursive_directory_iterator() && record.Size() < kEntries;
             entry.increment(error)) {
            folders.resize(static_cast<size_t>(entry.depth()) + 1);
            const auto& [folder, remote] = folders.back();
            qor::NetFileItem item;
            item.Name = wxString::FromUTF8(entry->path().filename().string());
            names += item.Name.length();
            const bool isFolder = entry->is_directory(error) && !entry->is_symlink(error);
            item.Kind = isFolder ? qor::FileItemTypeDirectory : qor::FileItemTypeFile;
            item.KindText = isFolder ? _("Folder") : _("File");
            item.Size = isFolder ? 0 : static_cast<int64_t>(entry->file_size(error));
            item.Modified = now;
            item.ModifiedText = now.Format("%x");
            item.AccountId = "account";
            item.Folder = remote;
            item.FullPath = remote + item.Name + (isFolder ? "/" : "");
            item.Flag6 = true;
            record.Add(folder, item);
            if (isFolder)
                folders.push_back({record.AddFolder(folder, item.Name), item.FullPath});
        }
    }
    std::printf("%zu entries, names of %.1f characters on average: %.1f MB held by the count (%.0f bytes an "
                "entry); peak resident %.1f MB\n",
                record.Size(), static_cast<double>(names) / static_cast<double>(record.Size()),
                static_cast<double>(record.Bytes()) / 1048576.0,
                static_cast<double>(record.Bytes()) / static_cast<double>(record.Size()), PeakResidentMegabytes());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "record") == 0) {
        wxInitializer initializer;
        return RecordRealTree(argv[2]);
    }
    const bool wide = argc > 1 && std::strcmp(argv[1], "wide") == 0;
    // One folder of files and no more: what holding one listing costs.
    const bool listing = argc > 3 && std::strcmp(argv[1], "listing") == 0;
    const int stopAfter = argc > 2 && !listing ? std::atoi(argv[2]) : 0;
    wxInitializer initializer;
    olvex::test::TempDir temp;
    qor::NetInitialize(temp.WxPath());
    const int perLevel = listing ? std::atoi(argv[2]) : wide ? 2000 : 100;
    const size_t nameLength = listing ? static_cast<size_t>(std::atoi(argv[3])) : 197;
    olvex::test::HostileFtpServer::Script script;
    script.keepCommands = false;
    script.listing = [&](const std::string& folder) -> std::optional<std::string> {
        if (listing && folder != "/top" && folder != "/top/")
            return std::string();
        std::string text;
        for (int i = 0; i < perLevel; ++i) {
            std::string name = std::to_string(i);
            name.append(nameLength - name.size(), 'n');
            text += (listing ? "-rw-r--r--   1 u  g     5 Mar  5  2021 " : "drwxr-xr-x   2 u  g  4096 Mar  5  2021 ") +
                    name + "\r\n";
        }
        if (listing)
            std::printf("listing of %zu bytes\n", text.size());
        return text;
    };
    olvex::test::HostileFtpServer server(script);
    DrainingSink sink;
    // One listing is read as it comes: no SIZE and MDTM for each of its files.
    const auto protocol = server.NewProtocol(&sink, {{"Use Extended FTP Commands", listing ? "false" : "true"}});
    qor::NetFileItem start;
    start.Name = "top";
    start.Kind = qor::FileItemTypeDirectory;
    olvex::test::TempDir root;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::chrono::steady_clock::time_point stopAsked;
    std::thread stopper([&] {
        if (stopAfter <= 0)
            return;
        std::unique_lock<std::mutex> hold(lock);
        if (!ended.wait_for(hold, std::chrono::seconds(stopAfter), [&] { return done; })) {
            stopAsked = std::chrono::steady_clock::now();
            protocol->SetAbortRequested(true);
        }
    });
    const auto began = std::chrono::steady_clock::now();
    const bool result = protocol->BuildFolderIndex("/", root.WxPath(), {start}, 0x1 | 0x4, 0, true, {}, {}, 0);
    const auto finished = std::chrono::steady_clock::now();
    {
        const std::lock_guard<std::mutex> hold(lock);
        done = true;
    }
    ended.notify_all();
    stopper.join();
    const double seconds = std::chrono::duration<double>(finished - began).count();
    std::printf("result %d, %zu items in the result, %.1f s\n%s\n", result ? 1 : 0,
                protocol->GetListingItems().size(), seconds, protocol->GetLastError().utf8_string().c_str());
    if (stopAsked != std::chrono::steady_clock::time_point())
        std::printf("ended %.2f s after the stop was asked\n",
                    std::chrono::duration<double>(finished - stopAsked).count());
    std::printf("log: %ld lines, %zu characters; peak resident %.1f MB\n", sink.lines, sink.characters,
                PeakResidentMegabytes());
    return 0;
}
