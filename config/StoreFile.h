#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

class wxFileConfig;
class wxOutputStream;

// How a settings file is read and where it is written. A settings file is
// the user's to edit, so whatever lies at its path must neither hang nor
// exhaust the program, and saving must keep links and read-only files as
// the user made them.
class StoreFile {
public:
    // Larger files are no settings file: they are treated as damaged.
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

    enum class ReadResult {
        Read,        // `text` holds the file
        Missing,     // nothing at the path
        Damaged,     // not a regular file: nothing that holds settings
        Unreadable,  // a regular file too large, not readable or not text
    };
    // What a save gives back of the file as it was read.
    struct Form {
        // Bytes that are no UTF-8, kept as characters of their own.
        bool keptBytes = false;
        // The last line has no line break.
        bool unendedLastLine = false;
        // The lines end in CR LF.
        bool crLfLines = false;
    };
    // Reads the file at `path` (following links) without blocking on what is
    // not a regular file. The text is given in UTF-8, whatever the file's
    // encoding (a byte-order mark tells UTF-16 and UTF-32; anything else is
    // UTF-8). The bytes of a file that are no UTF-8 (a stray byte of another
    // encoding, an overlong form, a surrogate, a run beyond U+10FFFF, a
    // sequence cut short) are kept as characters of their own, which Write
    // puts back as the bytes they were.
    static ReadResult Read(const wxString& path, std::string& text, Form& form);

    // Writes the store as UTF-8 in the form the file was read in.
    static bool Write(wxFileConfig& store, wxOutputStream& out, const Form& form);

    // Renames the file that saving `path` would replace to a free name beside
    // it ("<name>.bak", "<name>.bak2", ...), so that a file whose settings
    // could not be read is never overwritten. The new name, or empty when the
    // file could not be moved.
    static wxString KeepAside(const wxString& path);

    // A store of the text of a file; lines the toolkit cannot place (an entry
    // without a name, a group given twice) are kept as it keeps them, without
    // its assertion messages.
    static std::unique_ptr<wxFileConfig> Parse(const std::string& text);

    // The file that saving `path` replaces: the final target of a link when
    // that is a regular file or missing, else `path` itself.
    static wxString SaveTarget(const wxString& path);
    // The existing file at `target` has no write permission for anyone, or
    // none for this user.
    static bool IsReadOnly(const wxString& target);
};
