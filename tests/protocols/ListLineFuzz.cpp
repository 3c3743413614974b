// Feeds arbitrary listing text to the listing reader, as a listing's text
// arrives, and holds what it lists to what any listing must give: no entry
// without a name, none whose name holds a line break or a NUL, none listed
// twice as one kind. The first byte picks the server type (low four bits), a LIST
// filter (0x10) and the account's own name and size columns (0x40, 0x80);
// the rest is the text, which comes in two pieces, as a transfer may cut it
// anywhere.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <wx/init.h>
#include <wx/log.h>

#include "protocols/ListingReader.h"
#include "tests/protocols/ListedEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    static wxLogNull quiet;
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    olvex::test::ListedEntries entries;
    qor::ListingLeftOut leftOut;
    qor::ListingReader reader(entries, leftOut);
    qor::ListingReader::Layout layout;
    layout.serverType = flags & 0x0F;
    layout.filterSet = (flags & 0x10) != 0;
    layout.nameIndex = (flags & 0x40) ? 1 : -1;
    layout.sizeIndex = (flags & 0x80) ? 2 : -1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    reader.Start(layout);
    reader.Add(text.substr(0, text.size() / 2));
    reader.Add(text.substr(text.size() / 2));
    reader.Finish();
    std::set<std::pair<std::string, int32_t>> listed;
    for (size_t entry = 0; entry < entries.names.size(); ++entry) {
        const std::string& name = entries.names[entry];
        if (name.empty() || name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos ||
            !listed.emplace(name, entries.kinds[entry]).second) {
            std::fprintf(stderr, "listed a name no listing may give: \"%s\"\n", name.c_str());
            std::abort();
        }
    }
    return 0;
}
