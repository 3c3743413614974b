#include "bench/FindInFilesRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "FindWhat/FindBroker.h"
#include "FindWhat/OutputWindowMessage.h"
#include "bench/DriverEvents.h"
#include "config/ovConfig.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "thread.h"

namespace olvex::bench {

namespace {

// A folder of its own for the settings, the temporary files and the result
// store, removed afterwards.
class PrivateFolder {
public:
    PrivateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "olvex-driver-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
        std::filesystem::create_directories(m_path / "tmp");
        std::filesystem::create_directories(m_path / "store");
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Stands in for the main frame: notes when the broker has finished and lets
// messages and progress pulses go.
class Frame : public wxEvtHandler {
public:
    Frame()
    {
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent& event) {
            if (event.GetId() == qor::FIND_BROKER_FINISHED)
                finished = true;
        });
        Bind(EVT_OUTPUT_REQUEST, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
        Bind(qorEVT_THREAD_COMMAND, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
        Bind(qorEVT_SEARCH, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
    }
    bool finished = false;
};

void UseSettings(FindSyntax syntax, const std::string& text)
{
    ovConfig* settings = ovConfig::Get();
    settings->SetFindWhat(wxString::FromUTF8(text));
    settings->SetFWSearchCriteria(0);  // the files' content, not the entry list
    settings->SetFWUseFileIndex(0);
    settings->SetFWFileType("*.*");
    settings->SetSearchSubdirectories(true);
    settings->SetIgnoreHiddenDirectories(false);  // as grep -r
    settings->SetFWMatchCase(syntax != FindSyntax::LiteralNoCase);
    settings->SetFWUseRegex(syntax == FindSyntax::Unix || syntax == FindSyntax::Perl);
    settings->SetFWRegexType(syntax == FindSyntax::Unix ? 1 : 0);
    settings->SetFWSendResults(0);
}

// A line row reads "<spaces><line number>: <text>".
void PrintLine(const wxString& path, const wxString& row)
{
    const size_t start = row.find_first_not_of(' ');
    const size_t colon = row.find(": ", start);
    const wxString number = start == wxString::npos || colon == wxString::npos ? wxString("?") : row.substr(start, colon - start);
    const wxString text = colon == wxString::npos ? row : row.substr(colon + 2);
    const wxString line = path + ":" + number + ":" + text;
    const wxScopedCharBuffer utf8 = line.utf8_str();  // borrows from `line`
    std::fwrite(utf8.data(), 1, utf8.length(), stdout);
    std::fputc('\n', stdout);
}

std::uint64_t PrintStore(qor::SearchResultDataStore& store)
{
    std::uint64_t lines = 0;
    for (std::uint64_t row = 0; row < store.GetCount(); ++row) {
        SearchResultItem item;
        if (!store.GetItem(row, item) || item.Summary)
            continue;
        const wxString path = item.GetFullPath();
        const std::uint64_t matches = store.GetMatchCount(row);
        for (std::uint64_t n = 0; n < matches; ++n) {
            wxString text;
            std::vector<int> positions;
            if (store.GetMatch(row, n, text, positions)) {
                PrintLine(path, text);
                ++lines;
            }
        }
    }
    return lines;
}

}  // namespace

std::uint64_t RunFindInFiles(const std::string& folder, FindSyntax syntax, const std::string& text,
                             unsigned scanThreads)
{
    PrivateFolder own;
    ::setenv("XDG_CONFIG_HOME", own.Path().c_str(), 1);
    ::setenv("TMPDIR", (own.Path() / "tmp").c_str(), 1);
    SetupConfigPaths("", "");
    UseSettings(syntax, text);

    const wxString storePath = wxString::FromUTF8((own.Path() / "store").string());
    Frame frame;
    std::uint64_t lines = 0;
    {
        qor::SearchManager manager(0, nullptr, storePath);
        qor::SearchResultDataStore store(&frame, &manager, storePath);
        store.ClearResults();
        store.EnableContentMode();
        qor::FindBroker broker(&frame, nullptr, nullptr, nullptr, qor::FindComponentsFor({&frame, &store, nullptr, scanThreads}));
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        request.FindInFilesPaths.Add(wxString::FromUTF8(folder));
        broker.StartSearch(request);
        PumpUntil([&frame] { return frame.finished; });
        lines = PrintStore(store);

        broker.Shutdown();
        PumpUntil([&broker] { return broker.IsThreadEnded(); });
        store.Shutdown();
        PumpUntil([&store] { return store.IsShutdownComplete(); });
        manager.Shutdown();
        PumpUntil([&manager] { return manager.IsThreadEnded(); });
    }
    ovConfig::Release();
    return lines;
}

}  // namespace olvex::bench
