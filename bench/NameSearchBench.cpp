// A file-name search driven through the search manager, with no display,
// over a generated tree of 100,000 empty files in 100 folders: by walking the
// folders and through the file-name index (a database built for the tree).
// Reports files per second; compare the walk with `find <folder> -name
// '*text*'` and the index with `plocate -d <db> text` on the folder the
// benchmark prints.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "bench/GeneratedTree.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchResultItem.h"
#include "search/WindowsIndexQuery.h"
#include "tests/support/PlocateDatabase.h"

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

const std::string& Tree()
{
    static const olvex::bench::GeneratedTree tree("olvex-names-bench", [](const std::string& folder) {
        for (int d = 0; d < kFolders; ++d) {
            const std::string sub = folder + "/tree/folder" + std::to_string(d);
            std::filesystem::create_directories(sub);
            for (int f = 0; f < kFilesPerFolder; ++f)
                std::ofstream(sub + "/report-" + std::to_string(f) + ".txt");
        }
        olvex::test::BuildPlocateDatabase(folder + "/tree", folder + "/index.db");
        std::printf("tree: %s/tree\n", folder.c_str());
    });
    return tree.Root();
}

// Stands in for the setup panel: counts finished searches.
class Panel : public wxEvtHandler {
public:
    Panel()
    {
        Bind(qorEVT_SEARCH, [this](qor::PayloadEvent& event) {
            if (event.GetId() == qor::SEARCH_EVENT_FINISHED)
                ++finished;
        });
    }
    int finished = 0;
};

void NameSearch(benchmark::State& state, int method, const char* text)
{
    const std::string root = Tree();
    qor::SetFileNameIndexDatabase(wxString::FromUTF8(root + "/index.db"));
    Panel panel;
    auto* manager = new qor::SearchManager(0, &panel, wxString());
    manager->CreateDefaultQueue();
    manager->RemotePathsReady = true;
    SearchCriteria criteria;
    criteria.Flags = SCF_NAME_SEARCH | SCF_INCLUDE_FILES | SCF_INCLUDE_FOLDERS | SCF_SUBFOLDERS;
    criteria.SearchPaths.push_back(wxString::FromUTF8(root + "/tree"));
    criteria.SearchText = text;
    criteria.SearchMethod = method;
    std::vector<SearchResultItem> results;
    std::uint64_t found = 0;
    for (auto _ : state) {
        const int before = panel.finished;
        manager->StartSearch(criteria);
        while (panel.finished == before) {
            results.clear();
            manager->PopResults(100000, results);
            found += results.size();
            wxTheApp->ProcessPendingEvents();
        }
        results.clear();
        manager->PopResults(100000, results);
        found += results.size();
    }
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFolders * kFilesPerFolder,
                           benchmark::Counter::kIsRate);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    manager->Shutdown();
    while (!manager->IsThreadEnded())
        wxTheApp->ProcessPendingEvents();
    delete manager;
}

void BM_WalkNothingFound(benchmark::State& state) { NameSearch(state, SM_FOLDER_WALK, "nomatch"); }
void BM_WalkEveryFileFound(benchmark::State& state) { NameSearch(state, SM_FOLDER_WALK, "report"); }
void BM_IndexTenthFound(benchmark::State& state) { NameSearch(state, SM_WINDOWS_INDEX, "-1"); }

BENCHMARK(BM_WalkNothingFound)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkEveryFileFound)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IndexTenthFound)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
