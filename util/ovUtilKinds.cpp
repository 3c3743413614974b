/*
 * Derives archive and document kinds from file names; only IsArchiveFile looks at the disk, to
 * tell folders apart. ArchiveKindOfName makes a first guess from the text after the first "." of
 * the last name, lets GetArchiveType refine it, and maps the result to a code through a table.
 * IsTarGroupName puts a cheap text search in front of that path, so it must let through every name
 * the table maps to the tar group.
 */
#include "util/ovUtil.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// The text after the part's last ".", or empty when it has none.
wxString LastExtension(const wxString& part)
{
    const size_t dot = part.rfind('.');
    return dot == wxString::npos ? wxString() : part.Mid(dot + 1);
}

// Whether `text` holds `lower` (lower-case letters and digits) in any case.
bool HoldsNoCase(std::wstring_view text, std::wstring_view lower)
{
    return std::search(text.begin(), text.end(), lower.begin(), lower.end(), [](wchar_t a, wchar_t b) {
               return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(a))) == b;
           }) != text.end();
}

}  // namespace

// `kind` is both input and output: a name that fits no group leaves the caller's value standing,
// which ArchiveKindOfName relies on for kinds such as "rar". The comparisons here are
// case-sensitive.
void ovUtil::GetArchiveType(const wxString& path, wxString& kind)
{
    const wxString part = path.AfterLast('/');
    const wxString extension = LastExtension(part);
    // The first group whose text the part contains decides; when its further
    // test fails, the kind stays as it was.
    if (part.Contains(".gz")) {
        // The compressed groups are tested before ".tar", since "a.tar.gz" contains both texts and
        // has to come out as "tar.gz".
        if (part.Contains(".tar.gz"))
            kind = "tar.gz";
        else if (extension == "gz")
            kind = "gz";
    } else if (part.Contains(".bz2")) {
        if (part.Contains(".tar.bz2"))
            kind = "tar.bz2";
        else if (extension == "bz2")
            kind = "bz2";
    } else if (part.Contains(".tar")) {
        if (extension == "tar")
            kind = "tar";
    } else if (part.Contains(".tgz")) {
        if (extension == "tgz")
            kind = "tgz";
    } else if (part.Contains(".zip")) {
        if (extension == "zip")
            kind = "zip";
    }
}

int ovUtil::IsArchiveFile(const wxString& path)
{
    if (path.empty())
        return OV_ARCHIVE_NONE;
    // Tested before the name, so a folder called "x.zip" is a folder and not a zip.
    if (wxDirExists(path))
        return OV_ARCHIVE_FOLDER;
    return ArchiveKindOfName(path);
}

int ovUtil::ArchiveKindOfName(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    wxString trimmed = path;
    if (trimmed.EndsWith("/"))
        trimmed.RemoveLast();
    wxString kind;
    if (!extension.empty()) {
        const wxString part = trimmed.AfterLast('/');
        const size_t dot = part.find('.');
        // Cut at the first ".", which keeps double extensions whole: "a.tbz" gives "tbz",
        // "v1.2.zip" gives "2.zip", which GetArchiveType then replaces with "zip".
        kind = dot == wxString::npos ? wxString() : part.Mid(dot + 1);
    }
    GetArchiveType(trimmed, kind);

    struct KindCode {
        const char* kind;
        int code;
    };
    static const KindCode codes[] = {
        {"zip", OV_ARCHIVE_ZIP},     {"rar", OV_ARCHIVE_RAR},     {"JAR", OV_ARCHIVE_JAR},
        {"tar", OV_ARCHIVE_TAR},     {"gz", OV_ARCHIVE_TAR},      {"bz2", OV_ARCHIVE_TAR},
        {"tar.gz", OV_ARCHIVE_TAR},  {"tgz", OV_ARCHIVE_TAR},     {"tar.bz2", OV_ARCHIVE_TBZ},
        {"tbz", OV_ARCHIVE_TBZ},     {"tb2", OV_ARCHIVE_TBZ},
    };
    for (const KindCode& entry : codes) {
        // Ignoring case lets "A.ZIP" match through the first guess, although GetArchiveType does
        // not recognise it.
        if (kind.CmpNoCase(entry.kind) == 0)
            return entry.code;
    }
    return OV_ARCHIVE_NONE;
}

bool ovUtil::IsTarGroupName(const wxString& path)
{
    // The kind is read from the last name only (after one trailing "/"), and
    // every kind of the tar group is spelt there with "tar", "gz" or "bz2".
    std::wstring_view text(path.wc_str(), path.length());
    // Drops the same single "/" as ArchiveKindOfName; otherwise the last name would be empty and
    // the name rejected.
    if (!text.empty() && text.back() == L'/')
        text.remove_suffix(1);
    const size_t slash = text.rfind(L'/');
    const std::wstring_view part = slash == std::wstring_view::npos ? text : text.substr(slash + 1);
    // Only a quick rejection: "photo.jpg" stops here, while "guitar.txt" holds "tar" and is turned
    // down by the full check below. "a.tar.bz2" passes too, but has the kind OV_ARCHIVE_TBZ.
    if (!HoldsNoCase(part, L"tar") && !HoldsNoCase(part, L"gz") && !HoldsNoCase(part, L"bz2"))
        return false;
    return ArchiveKindOfName(path) == OV_ARCHIVE_TAR;
}

int ovUtil::GetDocumentType(const wchar_t* path)
{
    if (path == nullptr)
        return OV_DOCUMENT_NONE;
    wxString extension;
    wxFileName::SplitPath(wxString(path), nullptr, nullptr, &extension);
    // A name without an extension becomes "." and matches none of the kinds.
    const wxString dotted = "." + extension;
    if (dotted.CmpNoCase(".doc") == 0)
        return OV_DOCUMENT_DOC;
    if (dotted.CmpNoCase(".docx") == 0)
        return OV_DOCUMENT_DOCX;
    if (dotted.CmpNoCase(".rtf") == 0)
        return OV_DOCUMENT_RTF;
    if (dotted.CmpNoCase(".pdf") == 0)
        return OV_DOCUMENT_PDF;
    return OV_DOCUMENT_NONE;
}
