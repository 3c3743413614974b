/*
 * Settles the kind from the lower-cased last part of the path, testing gz and bz2 before plain tar
 * so that a compressed tar is not taken for its inner ".tar".
 */
#include "FindWhat/ArchiveKind.h"

wxString GetArchiveKind(const wxString& path)
{
    const wxString name = path.AfterLast('/').Lower();
    const wxString last = name.Contains(".") ? name.AfterLast('.') : wxString();
    if (name.Contains(".gz")) {
        if (name.Contains(".tar.gz"))
            return "tar.gz";
        // "notes.gz.txt" ends here with an empty kind, as its last part is "txt"; the tests below
        // are not reached.
        return last == "gz" ? "gz" : "";
    }
    if (name.Contains(".bz2")) {
        if (name.Contains(".tar.bz2"))
            return "tar.bz2";
        return last == "bz2" ? "bz2" : "";
    }
    if (name.Contains(".tar") && last == "tar")
        return "tar";
    if (name.Contains(".tgz") && last == "tgz")
        return "tgz";
    if (name.EndsWith(".zip"))
        return "zip";
    return wxString();
}

bool IsTarGroupKind(const wxString& kind)
{
    return kind == "tar" || kind == "gz" || kind == "bz2" || kind == "tar.gz" || kind == "tgz";
}
