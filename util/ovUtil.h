#pragma once

// File, path and text operations that the rest of the program shares. Local
// paths use the platform separator ("/"); operations whose names speak of
// backslashes work on that separator, and keep their names because callers
// throughout the program use them.

#include <cstdint>
#include <string>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/string.h>

class wxDC;

// Measures the width of a text in pixels, as a device context in its current
// font would.
class ovTextMeasurer {
public:
    virtual ~ovTextMeasurer() = default;
    virtual int GetTextWidth(const wxString& text) const = 0;
    // The width of "    ", which a tab advances by in drawn text. Measurers
    // that know their font measure it once a font.
    virtual int GetTabAdvance() const { return GetTextWidth("    "); }
};

// Kind codes of IsArchiveFile.
enum ovArchiveKind {
    OV_ARCHIVE_NONE = 0,
    OV_ARCHIVE_FOLDER = 2,
    OV_ARCHIVE_ZIP = 4,
    OV_ARCHIVE_RAR = 8,
    OV_ARCHIVE_JAR = 16,
    OV_ARCHIVE_TAR = 32,   // also gz, bz2, tar.gz and tgz
    OV_ARCHIVE_TBZ = 128,  // tar.bz2, tbz and tb2
};

// Kind codes of GetDocumentType.
enum ovDocumentKind {
    OV_DOCUMENT_NONE = 0,
    OV_DOCUMENT_DOC = 1,
    OV_DOCUMENT_DOCX = 2,
    OV_DOCUMENT_RTF = 3,
    OV_DOCUMENT_PDF = 4,
};

class ovUtil {
public:
    // One path component while a path is shortened.
    struct stAbbriviateItem {
        const wxChar* start = nullptr;  // first character, inside the path text
        size_t length = 0;              // in characters, with its separator
        int width = 0;                  // in pixels
    };

    ovUtil() = default;
    virtual ~ovUtil() = default;

    // Paths.
    // Adds (`add`) or removes one separator at the start (`atStart`) or end.
    static wxString AdjustBackslash(wxString path, bool add, bool atStart);
    static wxString GetFileName(const wxString& path);
    // The file name without its last extension; a name whose only "." is its
    // first character (".profile") is returned whole.
    static wxString GetFileNameNoExt(const wxString& path);
    static wxString GetFolder(const wxString& path);
    // For "<archive>.tar/<entry>": returns the archive path and leaves the
    // entry path, without a trailing separator, in `path`. A path without
    // ".tar/" gives an empty text and stays unchanged.
    static wxString SplitTarPath(wxString& path);
    // Collapses repeated separators and ends the path with one; the root of an
    // absolute path stays. Remote search paths are left unchanged.
    static void CollapseBackslashes(wxString& path);
    // Fits `path` into `maxWidth` pixels by putting "(...)/" in place of
    // middle components; returns the path as it was when it shortened it, an
    // empty text otherwise. The first two components and the last one stay.
    wxString AbbreviatePath(wxString& path, int maxWidth, const ovTextMeasurer& measurer);
    // The same, measured on a device context in its current font (GUI library).
    wxString AbbreviatePath(wxString& path, int maxWidth, wxDC* dc);
    // 0 when `path` can serve as a search folder, -1 when not.
    static int CheckFileName(const wchar_t* path);

    // Wildcard masks: "*" any run, "?" any one character, "#" a digit (or
    // nothing, but never a "."); other characters without regard to case.
    static bool MatchMask(const wxString& mask, const wxString& text);
    // Whether any mask matches; mode 1 lets each mask match everything below
    // it by ending it with "*".
    static bool MatchesAnyMask(const wxArrayString& masks, const wxString& name, int mode);

    // The name (without folder) of a results file that does not exist yet in
    // `folder`: "Olvex_Results<N>.txt" with the smallest free N. An empty
    // folder leaves `name` unchanged.
    static void MakeResultsFileName(const wxString& folder, wxString& name);

    // Files and folders.
    static bool RemoveFileIfExists(const wxString& path);
    // Deletes everything inside `path` and, with `removeFolder`, the folder
    // itself; never follows a symbolic link. The deletion is permanent.
    static bool DeleteFolder(const wxString& path, bool removeFolder);
    // Compares the two open files from their current positions in 64 KiB
    // blocks; different sizes give false without reading.
    static bool CompareFileContents(wxFile& first, wxFile& second, wxFileOffset firstSize, wxFileOffset secondSize);

    // Kinds by file name.
    static void GetArchiveType(const wxString& path, wxString& kind);
    static int IsArchiveFile(const wxString& path);
    // IsArchiveFile for a path known to be no folder: by its name alone.
    static int ArchiveKindOfName(const wxString& path);
    // Whether ArchiveKindOfName gives OV_ARCHIVE_TAR, without building texts
    // for the many names that cannot be of the tar group.
    static bool IsTarGroupName(const wxString& path);
    static int GetDocumentType(const wchar_t* path);

    // Texts.
    // "ACEHRS", a blank for each clear bit; empty when the path cannot be queried.
    static wxString GetAttributesText(const wxString& path);
    // The same text for an attribute word already read.
    static wxString AttributesTextOf(uint32_t word);
    // Replaces the C-heap text at `*text` with the local "%c" form of `time`
    // (empty for a time in 1970); an invalid time changes nothing.
    static void FormatFileTime(wchar_t** text, const wxDateTime& time);
    // The registered version "a.b.c.d" of the program at `path`: 0, or -1
    // when it has none (`version` then stays unchanged).
    static int GetFileVersionText(const wxString& path, wxString& version);

    // The companion programs the result views open files with: their App
    // Paths registrations, the 64-bit program's first, then PATH. Each sets its flag only when it succeeds.
    bool FindEditorPath(wxString& path);
    bool FindEditorStudioPath(wxString& path);
    bool FindCompareToolPath(wxString& path);
    // The shredder, registered with version 12.0 or later.
    bool FindShredderPath(wxString& path);
    int EditorIs64Bit() const { return m_editorIs64Bit; }
    int StudioIs64Bit() const { return m_studioIs64Bit; }
    int CompareToolIs64Bit() const { return m_compareToolIs64Bit; }
    int ShredderIsNewer() const { return m_shredderIsNewer; }

    // The system.
    // Adds each trash folder that holds items, unless the list has it already.
    static void ListRecycleBin(wxArrayString& folders);
    // Adds the fixed local volumes: roots end with the separator, names do
    // not. Returns the count of roots.
    static size_t GetDrives(wxArrayString& roots, wxArrayString& names);
    static std::string ToStdString(const wxString& text);

private:
    static bool FindSiblingTool(const char* firstKey, const char* secondKey, wxString& path, int& is64Bit);

    int m_editorIs64Bit = -1;
    int m_studioIs64Bit = -1;
    int m_compareToolIs64Bit = -1;
    int m_shredderIsNewer = 0;
};

// Whether the path is a symbolic link to a folder, the role a junction plays.
bool IsJunction(const wxString& path);

// The text in the locale's multibyte encoding, whole: a text the locale
// cannot express comes out as UTF-8. A null or empty text gives "".
std::string WideToMultiByte(const wchar_t* text);
