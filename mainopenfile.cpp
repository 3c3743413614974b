// Opening found files in the sibling editor, and archive entries from their
// temporary copies.

#include <wx/filename.h>

#include "TarProcess.h"
#include "main.h"
#include "platform/ChildProcess.h"

bool ovMain::OpenInEditor(const wxString& path, bool open, wxLongLong line, wxLongLong column,
                          std::unique_ptr<ArchiveEditRecord> record)
{
    if (!wxFileName::FileExists(path) || !open)
        return false;
    DetectInstalledTools();
    const wxString editor = m_editorInstalled         ? m_editorExecutable
                            : m_editorStudioInstalled ? m_editorStudioExecutable
                                                      : wxString();
    if (editor.empty())
        return false;
    const wxString target = path + wxString::Format("/%lld/%lld", line.GetValue(), column.GetValue());
    const std::vector<std::string> argv{std::string(editor.utf8_str()), std::string(target.utf8_str())};
    if (record == nullptr) {
        platform::ChildProcess::StartDetached(argv);
        return true;
    }
    // The watcher exists only for a program that started; it then owns itself.
    auto watcher = std::make_unique<TarProcess>(this, std::move(record));
    if (platform::ChildProcess::StartWatched(argv, watcher.get()) != 0)
        watcher.release();
    return true;
}
