#include "bench/FindInFilesRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "FindWhat/FindBroker.h"
#include "bench/DriverEvents.h"
#include "bench/DriverSupport.h"
#include "config/ovConfig.h"
#include "platform/RunningLock.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"

namespace olvex::bench {

namespace {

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
    PrivateFolder own("olvex-driver", {"tmp", "store"});
    ::setenv("XDG_CONFIG_HOME", own.Path().c_str(), 1);
    ::setenv("TMPDIR", (own.Path() / "tmp").c_str(), 1);
    SetupConfigPaths("", "");
    UseFindSettings(syntax, text);
    // The mark of a running program, which the extractor asks for before
    // it reads a Word document.
    platform::RunningLock running;
    running.Take();

    const wxString storePath = wxString::FromUTF8((own.Path() / "store").string());
    FindFrame frame;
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

        EndSearch(broker, store, manager);
    }
    ovConfig::Release();
    return result;
}

}  // namespace olvex::bench
