#include "bench/FindInFilesRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FindWhat/FindBroker.h"
#include "FindWhat/OutputWindowMessage.h"
#include "bench/DriverEvents.h"
#include "config/ovConfig.h"
#include "platform/RunningLock.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "util/thread.h"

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
    settings->SetFWUseRegex(syntax == FindSyntax::Unix || syntax == FindSyntax::Editor || syntax == FindSyntax::Perl);
    settings->SetFWRegexType(syntax == FindSyntax::Unix ? 1 : syntax == FindSyntax::Editor ? 2 : 0);
    settings->SetFWSendResults(0);
}

// Appends the UTF-8 form of `length` characters of `text` from `start`.
void AppendUtf8(std::string& out, const wxString& text, size_t start, size_t length)
{
    const wxString part = text.substr(start, length);
    const wxScopedCharBuffer utf8 = part.utf8_str();  // borrows from `part`
    out.append(utf8.data(), utf8.length());
}

// A line row reads "<spaces><line number>: <text>"; `path` is the file's path
// in UTF-8, `line` a buffer kept from line to line. `Text` is the row as a
// wxString, or as its UTF-8 (the separators are ASCII, so both give the
// same bytes).
template <class Text>
void PrintLine(const std::string& path, const Text& row, std::string& line)
{
    const auto append = [&line, &row](size_t start, size_t length) {
        if constexpr (std::is_same_v<Text, wxString>)
            AppendUtf8(line, row, start, length);
        else
            line.append(row.substr(start, length));
    };
    const size_t start = row.find_first_not_of(' ');
    size_t colon = Text::npos;
    if constexpr (std::is_same_v<Text, wxString>)
        colon = start == Text::npos ? Text::npos : row.find(L": ", start);
    else
        colon = start == Text::npos ? Text::npos : row.find(": ", start);
    line = path;
    line += ':';
    if (colon == Text::npos) {
        line += "?:";
        append(0, row.length());
    } else {
        append(start, colon - start);
        line += ':';
        append(colon + 2, row.length() - colon - 2);
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

std::uint64_t PrintStore(qor::SearchResultDataStore& store)
{
    std::uint64_t lines = 0;
    std::string line;
    for (std::uint64_t row = 0; row < store.GetCount(); ++row) {
        SearchResultItem item;
        if (!store.GetItem(row, item) || item.Summary)
            continue;
        const std::string path = item.GetFullPath().utf8_string();
        store.GetMatchTexts(row, 0, store.GetMatchCount(row), [&](std::string_view utf8, const wxString& text) {
            if (utf8.empty())
                PrintLine(path, text, line);
            else
                PrintLine(path, utf8, line);
            ++lines;
        });
    }
    return lines;
}

}  // namespace

FindInFilesResult RunFindInFiles(const std::string& folder, FindSyntax syntax, const std::string& text,
                                 unsigned scanThreads)
{
    PrivateFolder own;
    ::setenv("XDG_CONFIG_HOME", own.Path().c_str(), 1);
    ::setenv("TMPDIR", (own.Path() / "tmp").c_str(), 1);
    SetupConfigPaths("", "");
    UseSettings(syntax, text);
    // The mark of a running program, which the extractor asks for before
    // it reads a Word document.
    platform::RunningLock running;
    running.Take();

    const wxString storePath = wxString::FromUTF8((own.Path() / "store").string());
    Frame frame;
    FindInFilesResult result;
    {
        qor::SearchManager manager(0, nullptr, storePath);
        qor::SearchResultDataStore store(&frame, &manager, storePath);
        store.ClearResults();
        store.EnableContentMode();
        qor::FindBroker broker(&frame, nullptr, nullptr, nullptr, qor::FindComponentsFor({&frame, &store, nullptr, scanThreads}));
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        request.FindInFilesPaths.Add(wxString::FromUTF8(folder));
        const auto started = std::chrono::steady_clock::now();
        broker.StartSearch(request);
        PumpUntil([&frame] { return frame.finished; });
        result.searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        result.lines = PrintStore(store);

        broker.Shutdown();
        PumpUntil([&broker] { return broker.IsThreadEnded(); });
        store.Shutdown();
        PumpUntil([&store] { return store.IsShutdownComplete(); });
        manager.Shutdown();
        PumpUntil([&manager] { return manager.IsThreadEnded(); });
    }
    ovConfig::Release();
    return result;
}

}  // namespace olvex::bench
