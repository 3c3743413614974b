/*
 * Gets a document's text by driving Word through automation when the caller's own driver has not
 * done so. ExtractText runs the driver, then Connect starts a server, and ExtractWithWord opens
 * the document, copies its whole story and lets SaveClipboardTextToFile write the clipboard's text
 * to the output. m_state tells whether a server is held, which makes Connect repeatable; m_version
 * selects the document classes used.
 */
#include "docconv/gmxApplication.h"

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <wx/filename.h>

#include "docconv/Utf16OutputFile.h"
#include "docconv/gmxDocuments.h"
#include "docconv/gmxSelection.h"
#include "util/DocResult.h"
#include "platform/FileNameConversion.h"

namespace {

const wxString kWordServer = "Word.Application";

void CallQuit(AutomationObject& application, long saveChanges, long originalFormat, long routeDocument)
{
    application.CallMethod("Quit", {{"SaveChanges", saveChanges},
                                    {"OriginalFormat", originalFormat},
                                    {"RouteDocument", routeDocument}});
}

void CreateEmptyFile(const wxString& path)
{
    // Truncates an existing file too, so earlier output does not survive.
    const int fd = ::open(platform::NativeName(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

}  // namespace

void gmxApplication_10::Quit(long saveChanges, long originalFormat, long routeDocument)
{
    CallQuit(*this, saveChanges, originalFormat, routeDocument);
}

gmxApplication::gmxApplication(Clipboard& clipboard) : m_clipboard(clipboard) {}

gmxApplication::~gmxApplication()
{
    m_application10.Release();
    Release();
}

// True means that Word wrote the output. When the driver succeeds this returns false with `result`
// as the driver left it, so false alone does not mean failure.
bool gmxApplication::ExtractText(const wxString& document, const wxString& output, int& result,
                                 const wxString& logPath, const ExtractionDriver& driver)
{
    if (driver(document, output, result, logPath))
        return false;
    if (!Connect() || !ExtractWithWord(document, output))
        return false;
    result = doc_OK;
    return true;
}

bool gmxApplication::CreateServer()
{
    if (!CreateInstance(kWordServer))
        return false;
    SetVisible(false);
    return true;
}

bool gmxApplication::Connect()
{
    if (m_state == kConnected)
        return true;
    if (!CreateServer()) {
        m_state = kCannotCreate;
        return false;
    }
    m_state = kConnected;
    const wxString version = GetVersion();
    // "16.0" is cut at the first dot and gives 16; text that is no number leaves m_version as it
    // was.
    long number = 0;
    if (!version.empty() && version.BeforeFirst('.').ToLong(&number))
        m_version = static_cast<std::uint8_t>(number);
    // A version-10 server is replaced by a fresh instance once.
    if (m_version == 10) {
        // Forcing makes Disconnect quit this object even if m_application10 holds one. The version
        // is not asked again, so m_version stays 10 and the replacement cannot repeat.
        Disconnect(true);
        if (!CreateServer()) {
            m_state = kCannotCreate;
            return false;
        }
        m_state = kConnected;
    }
    return true;
}

bool gmxApplication::ExtractWithWord(const wxString& document, const wxString& output)
{
    if (!Connect())
        return false;
    // Servers up to version 10 are not given docx files; the extension is lower-cased first, so
    // "A.DOCX" is refused as well.
    if (m_version <= 10) {
        if (wxFileName(document).GetExt().Lower() == "docx")
            return false;
        gmxDocuments_10 documents;
        gmxDocument_10 opened;
        GetDocuments(documents);
        documents.Open(document, opened);
    } else {
        gmxDocuments documents;
        gmxDocument0 opened;
        GetDocuments(documents);
        documents.Open(document, opened);
    }
    gmxSelection selection;
    GetSelection(selection);
    // The selection has to cover the story before Copy, since the clipboard is the only path from
    // Word to the output file.
    selection.WholeStory();
    selection.Copy();
    if (!SaveClipboardTextToFile(m_clipboard, output, m_clipboardAttempts))
        return false;
    Disconnect(false);
    return true;
}

void gmxApplication::Disconnect(bool force)
{
    // No server was created, so there is nothing to quit. The state stays as it is, and Connect
    // will still try again because it returns early only when connected.
    if (m_state == kCannotCreate)
        return;
    m_state = kNotConnected;
    // A version-10 server is quit through its own object when that holds it.
    if (m_version == 10 && !force && m_application10.HasObject()) {
        m_application10.Quit(0, 1, 0);
        m_application10.Release();
        return;
    }
    Quit(0, 1, 0);
    Release();
}

void gmxApplication::Quit(long saveChanges, long originalFormat, long routeDocument)
{
    CallQuit(*this, saveChanges, originalFormat, routeDocument);
}

void gmxApplication::SetVisible(bool visible)
{
    PutProperty("Visible", visible ? 1L : 0L);
}

wxString gmxApplication::GetVersion()
{
    // A value that is not a string becomes an empty one, which Connect skips.
    const AutomationValue version = GetProperty("Version");
    const auto* text = std::get_if<wxString>(&version);
    return text ? *text : wxString();
}

bool gmxApplication::GetDocuments(AutomationObject& documents)
{
    return GetObject(documents, "Documents");
}

bool gmxApplication::GetSelection(AutomationObject& selection)
{
    return GetObject(selection, "Selection");
}

bool SaveClipboardTextToFile(Clipboard& clipboard, const wxString& output, int attempts)
{
    // Without Unicode text the output is not touched, whereas a clipboard that cannot be opened
    // leaves an empty file.
    if (!clipboard.HasUnicodeText())
        return false;
    bool opened = false;
    // Success ends the loop before the sleep. With 3 attempts a busy clipboard is tried three
    // times, 1 ms apart; with 0 it is never opened.
    for (int attempt = 0; attempt < attempts && !(opened = clipboard.Open()); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!opened) {
        CreateEmptyFile(output);
        return false;
    }
    // The text is copied out first so that the clipboard is closed before the file is written.
    const std::u16string text = clipboard.GetUnicodeText();
    clipboard.Close();
    return !text.empty() && WriteUtf16OutputFile(output, text);
}
