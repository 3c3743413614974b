// The headless driver of the comparison with command-line tools
// (compare-peers.sh): runs one search through the real engines and prints
// what it found the way the peers print it, with the count and the seconds
// on standard error (for find also the search's own seconds, without the
// setup and the reading back of the rows).
//   peer_driver corpus <folder> <files> <seed>   generate a mixed-text tree
//   peer_driver encodings <folder>               text in every encoding of the table
//   peer_driver names <folder> <mask>            file-name search, files only
//   peer_driver dups <folder>                    duplicates by content
//   peer_driver find <folder> <syntax> <text>    find in files; syntax literal,
//                                                nocase, unix, editor or perl
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "FindWhat/FileEncodingDetection.h"
#include "FindWhat/FindBroker.h"
#include "bench/DriverEvents.h"
#include "bench/EncodingCorpus.h"
#include "bench/FindInFilesRun.h"
#include "bench/MixedCorpus.h"
#include "platform/FileNameConversion.h"
#include "platform/MallocArenas.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchResultItem.h"
#include "util/thread.h"

namespace {

using olvex::bench::PumpUntil;
using Clock = std::chrono::steady_clock;

void Summary(const char* mode, std::uint64_t count, Clock::time_point started)
{
    std::fprintf(stderr, "%s: count=%llu seconds=%.3f\n", mode, static_cast<unsigned long long>(count),
                 std::chrono::duration<double>(Clock::now() - started).count());
}

void PrintLine(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), stdout);
    std::fputc('\n', stdout);
}

// Stands in for the setup panel: notes when the search has finished.
class Panel : public wxEvtHandler {
public:
    Panel()
    {
        Bind(qorEVT_SEARCH, [this](qor::PayloadEvent& event) {
            if (event.GetId() == qor::SEARCH_EVENT_FINISHED)
                finished = true;
        });
    }
    bool finished = false;
};

int Names(const std::string& folder, const std::string& mask)
{
    const Clock::time_point started = Clock::now();
    Panel panel;
    auto* manager = new qor::SearchManager(0, &panel, wxString());
    manager->CreateDefaultQueue();
    manager->RemotePathsReady = true;
    SearchCriteria criteria;
    criteria.Flags = SCF_NAME_SEARCH | SCF_INCLUDE_FILES | SCF_SUBFOLDERS | SCF_FILE_MASKS;
    criteria.SearchPaths.push_back(wxString::FromUTF8(folder));
    criteria.FileMasks.push_back(wxString::FromUTF8(mask));
    criteria.SearchMethod = SM_FOLDER_WALK;
    manager->StartSearch(criteria);
    std::vector<SearchResultItem> results;
    std::uint64_t found = 0;
    bool last = false;
    while (!last) {
        last = panel.finished;  // results popped after the end event are the last ones
        results.clear();
        manager->PopResults(100000, results);
        for (const SearchResultItem& item : results)
            PrintLine(item.GetFullPath());
        found += results.size();
        wxTheApp->ProcessPendingEvents();
        // Polling without a pause would take a core from the folder walk.
        if (results.empty() && !last)
            wxMilliSleep(1);
    }
    manager->Shutdown();
    PumpUntil([manager] { return manager->IsThreadEnded(); });
    delete manager;
    Summary("names", found, started);
    return 0;
}

// Stands in for the duplicates window and the panel that started the search:
// gathers each reported duplicate under its group's first file.
class DuplicatesWindow : public wxEvtHandler {
public:
    DuplicatesWindow()
    {
        Bind(EVT_DUPLICATE_RESULT, [this](qor::PayloadEvent& event) {
            const std::unique_ptr<DuplicateResultPayload> payload(
                static_cast<DuplicateResultPayload*>(event.GetClientObject()));
            groups[payload->Pair.First.FullPath].push_back(payload->Pair.Second.FullPath);
        });
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent& event) {
            if (event.GetId() == qor::FIND_BROKER_FINISHED)
                finished = true;
        });
    }
    std::map<wxString, std::vector<wxString>> groups;
    bool finished = false;
};

int Duplicates(const std::string& folder)
{
    const Clock::time_point started = Clock::now();
    SearchRequest request;
    request.Kind = SRK_FIND_DUPLICATES;
    request.Duplicates.Paths.Add(wxString::FromUTF8(folder));
    request.Duplicates.CompareContent = true;
    request.Duplicates.SearchSubfolders = true;
    request.Duplicates.IgnoreZeroByte = true;
    DuplicatesWindow window;
    {
        qor::FindBroker broker(&window, nullptr, nullptr, &window, qor::FindComponentsFor(FindOutputTarget()));
        broker.StartSearch(request);
        PumpUntil([&window] { return window.finished; });
        broker.Shutdown();
        PumpUntil([&broker] { return broker.IsThreadEnded(); });
    }
    for (const auto& [first, others] : window.groups) {
        PrintLine(first);
        for (const wxString& other : others)
            PrintLine(other);
        std::fputc('\n', stdout);
    }
    Summary("dups", window.groups.size(), started);
    return 0;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: peer_driver corpus <folder> <files> <seed>\n"
                 "       peer_driver encodings <folder>\n"
                 "       peer_driver names <folder> <mask>\n"
                 "       peer_driver dups <folder>\n"
                 "       peer_driver find <folder> literal|nocase|unix|editor|perl <text> [scanning threads]\n");
    return 2;
}

int FindInFiles(const std::string& folder, const std::string& syntax, const std::string& text, unsigned threads)
{
    using olvex::bench::FindSyntax;
    const std::map<std::string, FindSyntax> syntaxes = {{"literal", FindSyntax::Literal},
                                                         {"nocase", FindSyntax::LiteralNoCase},
                                                         {"unix", FindSyntax::Unix},
                                                         {"editor", FindSyntax::Editor},
                                                         {"perl", FindSyntax::Perl}};
    const auto found = syntaxes.find(syntax);
    if (found == syntaxes.end())
        return Usage();
    const Clock::time_point started = Clock::now();
    const olvex::bench::FindInFilesResult result = olvex::bench::RunFindInFiles(folder, found->second, text, threads);
    Summary("find", result.lines, started);
    std::fprintf(stderr, "find: search=%.3f\n", result.searchSeconds);
    std::fprintf(stderr, "find: charset-guesses=%llu\n", static_cast<unsigned long long>(CharsetGuessCount()));
    return 0;
}

int Corpus(const std::string& folder, const char* files, const char* seed)
{
    const Clock::time_point started = Clock::now();
    const olvex::bench::MixedCorpusCounts counts = olvex::bench::FillMixedCorpus(
        folder, std::strtoull(files, nullptr, 10), static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    std::printf("files=%llu bytes=%llu txt=%llu groups=%llu\n", static_cast<unsigned long long>(counts.Files),
                static_cast<unsigned long long>(counts.Bytes), static_cast<unsigned long long>(counts.TextFiles),
                static_cast<unsigned long long>(counts.DuplicateGroups));
    Summary("corpus", counts.Files, started);
    return 0;
}

int Run(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "corpus" && argc == 5)
            return Corpus(argv[2], argv[3], argv[4]);
        if (mode == "encodings" && argc == 3) {
            std::printf("files=%llu\n", static_cast<unsigned long long>(olvex::bench::FillEncodingCorpus(argv[2])));
            return 0;
        }
        if (mode == "names" && argc == 4)
            return Names(argv[2], argv[3]);
        if (mode == "dups" && argc == 3)
            return Duplicates(argv[2]);
        if (mode == "find" && (argc == 5 || argc == 6))
            return FindInFiles(argv[2], argv[3], argv[4],
                               argc == 6 ? static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)) : 0);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "peer_driver: %s\n", error.what());
        return 1;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    // File names as the program takes them: any bytes, kept through a search.
    platform::UseLosslessFileNames();
    platform::ShareMallocArenas();
    const int result = Run(argc, argv);
    // The search threads finish inside the toolkit after reporting their
    // exit; the toolkit is torn down only once they are gone.
    if (!qor::qorRegisteredThread::WaitUntilAllEnded(std::chrono::seconds(10))) {
        std::fprintf(stderr, "peer_driver: search threads were still running at exit\n");
        return 1;
    }
    return result;
}
