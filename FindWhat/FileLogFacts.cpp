/*
 * Looks up a path's facts for the log once, on construction: a failed stat gives the size "0", and
 * an invalid attribute word leaves the letters empty.
 */
#include "FindWhat/FileLogFacts.h"

#include <sys/stat.h>

#include "platform/FileAttributes.h"
#include "search/AttributeLetters.h"
#include "platform/FileNameConversion.h"

FileLogFacts::FileLogFacts(const wxString& path)
{
    struct stat st {};
    const bool known = ::stat(platform::NativeName(path), &st) == 0;
    size = wxString::Format("%llu", known ? static_cast<unsigned long long>(st.st_size) : 0ULL);
    const std::uint32_t word = platform::GetFileAttributeWord(path);
    if (word != platform::INVALID_FILE_ATTRIBUTES)
        attributes = FileAttributesToLetters(word);
}
