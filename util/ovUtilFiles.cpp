/*
 * Deletes and compares files and builds the texts that describe them, using wxWidgets, POSIX calls
 * and the platform helpers. Failure shows in the result (false, -1 or an empty text), except in
 * FormatFileTime, which then leaves the caller's text as it was. The functions keep no state
 * between calls.
 */
#include "util/ovUtil.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>

#include "platform/AppPaths.h"
#include "platform/FolderDeletion.h"
#include "util/SystemHelpers.h"
#include "platform/FileNameConversion.h"

namespace {

const size_t kCompareBlock = 65536;

// Attribute bits that the attribute text shows, in its order.
struct AttributeLetter {
    // Tested as a mask against the attribute word.
    uint32_t bit;
    char letter;
};
const AttributeLetter kAttributeLetters[] = {
    {0x20, 'A'}, {0x800, 'C'}, {0x4000, 'E'}, {0x2, 'H'}, {0x1, 'R'}, {0x4, 'S'},
};

}  // namespace

// Also false when there was no file to remove, so false alone does not mean that the removal
// failed.
bool ovUtil::RemoveFileIfExists(const wxString& path)
{
    return wxFileExists(path) && wxRemoveFile(path);
}

bool ovUtil::DeleteFolder(const wxString& path, bool removeFolder)
{
    const wxString folder = AdjustBackslash(path, false, false);
    // The root "/" loses its only separator and ends up empty, so it is refused here.
    if (folder.empty())
        return false;
    // The contents go first, because rmdir removes only an empty folder.
    const bool contentsDeleted = platform::DeleteFolderContents(folder);
    const bool folderRemoved = removeFolder && ::rmdir(platform::NativeName(folder)) == 0;
    return contentsDeleted || folderRemoved;
}

bool ovUtil::CompareFileContents(wxFile& first, wxFile& second, wxFileOffset firstSize, wxFileOffset secondSize)
{
    if (!first.IsOpened() || !second.IsOpened() || firstSize != secondSize)
        return false;
    if (firstSize == 0)
        return true;
    // Allocated without exceptions: running out of memory gives false, the same answer as
    // differing files.
    std::unique_ptr<char[]> firstBlock(new (std::nothrow) char[kCompareBlock]);
    std::unique_ptr<char[]> secondBlock(new (std::nothrow) char[kCompareBlock]);
    if (!firstBlock || !secondBlock)
        return false;
    wxFileOffset remaining = firstSize;
    while (remaining > 0) {
        const size_t chunk = remaining < static_cast<wxFileOffset>(kCompareBlock) ? static_cast<size_t>(remaining)
                                                                                  : kCompareBlock;
        // A short read or a read error counts as a difference. With 150000 bytes the chunks are
        // 65536, 65536 and 18928, so neither file is asked for more than the given size.
        if (first.Read(firstBlock.get(), chunk) != static_cast<ssize_t>(chunk) ||
            second.Read(secondBlock.get(), chunk) != static_cast<ssize_t>(chunk) ||
            std::memcmp(firstBlock.get(), secondBlock.get(), chunk) != 0)
            return false;
        remaining -= static_cast<wxFileOffset>(chunk);
    }
    return true;
}

wxString ovUtil::GetAttributesText(const wxString& path)
{
    // Preset to the invalid word, so that a query that stores nothing ends in an empty text.
    uint32_t word = platform::INVALID_FILE_ATTRIBUTES;
    GetFileAttributesOf(path, word);
    return AttributesTextOf(word);
}

wxString ovUtil::AttributesTextOf(uint32_t word)
{
    if (word == platform::INVALID_FILE_ATTRIBUTES)
        return wxString();
    wxString text;
    // The text has one place per table row, so letters keep their columns: 0x21 gives "A", three
    // blanks, "R" and a blank.
    for (const AttributeLetter& letter : kAttributeLetters)
        text << ((word & letter.bit) != 0 ? letter.letter : ' ');
    return text;
}

void ovUtil::FormatFileTime(wchar_t** text, const wxDateTime& time)
{
    if (text == nullptr || !time.IsValid())
        return;
    const wxString formatted =
        time.GetYear(wxDateTime::Local) == 1970 ? wxString() : time.Format("%c", wxDateTime::Local);
    // Room for the terminator, and at least 8 bytes even for an empty text.
    const size_t bytes = std::max<size_t>((formatted.length() + 1) * sizeof(wchar_t), 8);
    auto* fresh = static_cast<wchar_t*>(std::calloc(1, bytes));
    if (fresh == nullptr)
        return;
    // The old text is freed only once its replacement is complete, so a failed allocation leaves
    // it in place. The caller owns the new one and releases it with free().
    std::wcscpy(fresh, formatted.wc_str());
    std::free(*text);
    *text = fresh;
}

int ovUtil::GetFileVersionText(const wxString& path, wxString& version)
{
    platform::FileVersion registered;
    if (!platform::GetRegisteredFileVersion(path, registered))
        return -1;
    version = wxString::Format("%u.%u.%u.%u", registered.ms >> 16, registered.ms & 0xFFFF, registered.ls >> 16,
                               registered.ls & 0xFFFF);
    return 0;
}

bool IsJunction(const wxString& path)
{
    const wxCharBuffer native = platform::NativeName(path);
    struct stat link;
    struct stat target;
    // lstat looks at the link itself and stat at what it leads to; a dangling link fails the
    // second call and gives false.
    return ::lstat(native, &link) == 0 && S_ISLNK(link.st_mode) && ::stat(native, &target) == 0 &&
           S_ISDIR(target.st_mode);
}
