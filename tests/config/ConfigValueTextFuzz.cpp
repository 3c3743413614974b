// Feeds arbitrary bytes to the parser of the configuration files and to every
// reader of value texts, and checks that what the writers make reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "config/ConfigValueText.h"
#include "config/ovGNUSortData.h"

namespace {

void ReadAllEntries(wxFileConfig& store, const wxString& group, int depth)
{
    store.SetPath(group);
    wxString name;
    long cookie = 0;
    for (bool more = store.GetFirstEntry(name, cookie); more; more = store.GetNextEntry(name, cookie))
        (void)store.Read(name, wxString());
    if (depth > 8)
        return;
    wxArrayString groups;
    for (bool more = store.GetFirstGroup(name, cookie); more; more = store.GetNextGroup(name, cookie))
        groups.push_back(name);
    for (const wxString& sub : groups) {
        ReadAllEntries(store, sub, depth + 1);
        store.SetPath("..");
    }
}

// The writer's text of what the reader makes of `text`.
template <typename T, typename Read, typename Write>
wxString Canonical(const wxString& text, Read read, Write write)
{
    T value{};
    read(text, value);
    wxString written;
    write(value, written);
    return written;
}

// Reading and writing settles on one text at the latest on the second pass
// (a list that ends in empty items loses them on the first).
template <typename T, typename Read, typename Write>
void CheckRoundTrip(const wxString& text, Read read, Write write)
{
    const wxString second = Canonical<T>(Canonical<T>(text, read, write), read, write);
    if (Canonical<T>(second, read, write) != second)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    static wxLogNull quiet;
    const char* bytes = reinterpret_cast<const char*>(data);

    {
        wxMemoryInputStream in(bytes, size);
        wxFileConfig store(in, wxConvAuto());
        ReadAllEntries(store, "/", 0);
    }

    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty() && size > 0)
        text = wxString::From8BitData(bytes, size);

    CheckRoundTrip<bool>(text, ParseBool, BoolToText);
    CheckRoundTrip<int32_t>(text, TextToInt, IntToText);
    CheckRoundTrip<int64_t>(text, TextToInt64, Int64ToText);
    CheckRoundTrip<unsigned char>(text, TextToChar, CharToText);
    CheckRoundTrip<ovConfigRect>(text, TextToRect, RectToText);
    CheckRoundTrip<wxString>(text, TextFromHex, TextToHex);
    CheckRoundTrip<wxArrayString>(text, TextToList, JoinBarSeparated);
    CheckRoundTrip<FileStateRecord>(text, ParseFileStateRecord, FileStateRecordToText);
    CheckRoundTrip<std::vector<Int64Pair>>(text, SplitInt64Pairs, JoinInt64Pairs);
    CheckRoundTrip<std::vector<BookmarkRecord>>(text, SplitInt64Records, JoinInt64Records);
    CheckRoundTrip<FilterRecord>(text, ParseFilterRecord, FilterRecordToText);
    int32_t encoding = 0;
    TextToEncoding(text, encoding);

    ovGNUSortData sort;
    sort.FromString(text);
    wxString sortText;
    sort.ToString(sortText);
    ovGNUSortData sortBack;
    sortBack.FromString(sortText);
    if (!(sortBack == sort))
        std::abort();
    return 0;
}
