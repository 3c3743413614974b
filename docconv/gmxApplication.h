#pragma once

#include <cstdint>
#include <functional>

#include "docconv/AutomationObject.h"
#include "docconv/Clipboard.h"

// The Application object of word-processor servers of version 10 and below.
class gmxApplication_10 : public AutomationObject {
public:
    void Quit(long saveChanges, long originalFormat, long routeDocument);
};

// The word processor's Application object: the second road of an
// extraction, which opens the document in the word processor, copies all of
// its text to the clipboard and writes the clipboard's text to the output.
// A new server is made for each connection; a running one is never reused.
class gmxApplication : public AutomationObject {
public:
    // The first road of an extraction: settles the document (true) or not,
    // writing its result code.
    using ExtractionDriver =
        std::function<bool(const wxString& document, const wxString& output, int& result, const wxString& logPath)>;

    // Connection states.
    static constexpr int kNotConnected = 0;
    static constexpr int kConnected = 1;
    static constexpr int kCannotCreate = -1;

    explicit gmxApplication(Clipboard& clipboard = SystemClipboard());
    ~gmxApplication() override;

    // Runs `driver`; when it does not settle the document, tries the word
    // processor, and when that extracts the text sets `result` to doc_OK and
    // gives true. In every other case the driver's result stands and the
    // answer is false.
    bool ExtractText(const wxString& document, const wxString& output, int& result, const wxString& logPath,
                     const ExtractionDriver& driver);

    // Makes a new server, reads its version and hides it. True at once when
    // connected; false (state kCannotCreate) when no server can be made.
    bool Connect();
    // Extracts `document` through the word processor into `output`. Servers
    // of version 10 and below cannot open ".docx" documents.
    bool ExtractWithWord(const wxString& document, const wxString& output);
    // Quits and releases the server; nothing when it could not be created.
    void Disconnect(bool force);

    void Quit(long saveChanges, long originalFormat, long routeDocument);
    void SetVisible(bool visible);
    wxString GetVersion();
    bool GetDocuments(AutomationObject& documents);
    bool GetSelection(AutomationObject& selection);

    int GetState() const { return m_state; }
    int GetServerVersion() const { return m_version; }
    // How often the clipboard is tried, 1 ms apart (60000 by default).
    void SetClipboardAttempts(int attempts) { m_clipboardAttempts = attempts; }

private:
    // Makes a new server instance and hides it.
    bool CreateServer();

    gmxApplication_10 m_application10;
    std::uint8_t m_version = 0;
    int m_state = kNotConnected;
    Clipboard& m_clipboard;
    int m_clipboardAttempts = 60000;
};

// Writes the clipboard's Unicode text to `output` (byte-order mark, then
// UTF-16LE). Tries to open the clipboard `attempts` times, 1 ms apart; when
// it never opens, the output is created empty and the answer is false. False
// also when the clipboard offers no text or the file cannot be written. The
// clipboard's contents stay as they were.
bool SaveClipboardTextToFile(Clipboard& clipboard, const wxString& output, int attempts = 60000);
