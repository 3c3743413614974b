// Feeds arbitrary listing text to the line parsers and turns what they
// accept into remote entries. The first byte picks the server type (low four
// bits), a LIST filter (0x10), the first line of a listing (0x20) and the
// account's own name and size columns (0x40, 0x80); the rest is cut into
// lines as a listing's text is; the names read are classified, and the
// lines that give no entry are told from rows left out. The parser state is
// carried from input to input, as a connection carries it from listing to
// listing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <wx/init.h>
#include <wx/log.h>

#include "protocols/ListLineParser.h"
#include "protocols/ListedName.h"
#include "protocols/ListingHeadings.h"
#include "protocols/ListingLines.h"
#include "protocols/ToNetFileItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    static wxLogNull quiet;
    static qor::ListParserState state;
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const int type = flags & 0x0F;
    bool firstLine = (flags & 0x20) != 0;
    // The lines come as a listing's do, cut at the listing's line end; the
    // text comes in two pieces, as a transfer's may cut it anywhere.
    qor::ListingLines lines([&](std::string&& line) {
        qor::ListLineRecord record;
        if (qor::ParseListLine(state, (flags & 0x10) != 0, firstLine, type, (flags & 0x40) ? 1 : -1,
                               (flags & 0x80) ? 2 : -1, record, line)) {
            qor::NetFileItem item;
            qor::ToNetFileItem(item, record, "fuzz");
            qor::ClassifyListedName(record.name, type == qor::ServerTypeAs400);
        } else {
            qor::GivesNoEntry(type, line);
        }
        firstLine = false;
    });
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    lines.Start(size);
    lines.Add(text.substr(0, text.size() / 2));
    lines.Add(text.substr(text.size() / 2));
    lines.Finish();
    return 0;
}
