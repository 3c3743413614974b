#include "app/frame/ResultsFile.h"

#include <wx/ffile.h>

#include "platform/ChildProcess.h"
#include "platform/FileNameConversion.h"
#include "platform/StagedFile.h"
#include "util/ovUtil.h"

namespace {

constexpr int kLinesPerWrite = 10000;

}  // namespace

wxString WriteResultsFile(const wxString& folder, const wxString& header,
                          const std::function<bool(const CopyLineSink& sink)>& produce)
{
    wxString name;
    ovUtil::MakeResultsFileName(folder, name);
    if (folder.empty() || name.empty())
        return wxString();
    const wxString path = folder + name;
    wxFFile file;
    if (!file.Open(path, "wb"))
        return wxString();
    bool written = true;
    wxString buffer = header;
    int lines = 0;
    auto flush = [&] {
        const wxScopedCharBuffer utf8 = buffer.utf8_str();
        written = written && file.Write(utf8.data(), utf8.length()) == utf8.length();
        buffer.clear();
        lines = 0;
    };
    const bool produced = produce([&](const wxString& line) {
        buffer += line;
        if (++lines == kLinesPerWrite)
            flush();
    });
    flush();
    if (!file.Close() || !written || !produced) {
        wxRemoveFile(path);
        return wxString();
    }
    return path;
}

bool LaunchEditor(const wxString& editor, const wxString& file)
{
    return !editor.empty() &&
           platform::ChildProcess::StartDetached({platform::FileNameBytes(editor), platform::FileNameBytes(file)});
}

bool SaveTextFile(const wxString& path, const wxString& text)
{
    platform::StagedFile file(path);
    if (!file.IsOk())
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    file.Stream().Write(utf8.data(), utf8.length());
    return file.Stream().LastWrite() == utf8.length() && file.Finish() && file.Commit();
}
