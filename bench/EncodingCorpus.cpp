/*
 * Writes the same multilingual lines to a folder once per usable encoding of the table, as a short
 * text and as a long one that starts with plain ASCII. Encodings whose converter name starts with
 * UTF may get a further copy of each with a byte order mark. The result counts the files written,
 * so a UTF row adds up to four and another row up to two.
 */
#include "bench/EncodingCorpus.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace olvex::bench {

namespace {

// Lines of ASCII, Latin, Greek, Cyrillic, Hebrew, Arabic and East Asian text,
// each with one of the words searched for.
const wchar_t* const kLines[] = {
    L"Copyright (C) 2024 the authors; licensed under the license below",
    L"Copyright \u00a9 2024 J\u00fcrgen M\u00fcller, Fran\u00e7ois L\u00e9vy, \u00c5sa \u00d8stergaard",
    L"int main_loop(void) { return 0; }  /* caf\u00e9 cr\u00e8me br\u00fbl\u00e9e */",
    L"void set_value(int x) \u2014 \u201cquoted\u201d \u2018text\u2019 \u20ac 12,50",
    L"MAX_SIZE = 42 \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u03ba\u03b5\u03af\u03bc\u03b5\u03bd\u03bf license",
    L"NAME_LIST = \u0440\u0443\u0441\u0441\u043a\u0438\u0439 \u0442\u0435\u043a\u0441\u0442 LICENSE Copyright",
    L"\u05e2\u05d1\u05e8\u05d9\u05ea license \u0627\u0644\u0639\u0631\u0628\u064a\u0629 Copyright",
    L"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 License \u4e2d\u6587\u6587\u672c \ud55c\uad6d\uc5b4 void f(int)",
    L"plain ascii line without any of the words",
};

std::string Encoded(int32_t id, const wxString& text)
{
    return ConvertToBytes(text, id);
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed open or write to light; the stream's destructor would drop the
    // error silently.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::uint64_t FillEncodingCorpus(const std::string& root)
{
    std::filesystem::create_directories(root);
    wxString mixed;
    for (const wchar_t* line : kLines)
        mixed << line << L"\n";
    // Past the 16 KB sample: ASCII lines first.
    wxString late;
    // The 400 lines have 48 to 50 characters each, 19,890 in all, so even at one byte per
    // character the mixed lines start beyond 16,384 bytes.
    for (int i = 0; i < 400; ++i)
        late << L"line " << i << L" of plain text, license free, ABC_DEF = 1\n";
    late << mixed;
    std::uint64_t files = 0;
    // The row with id 0 ends the table.
    for (const EncodingTableRow* row = GetEncodingTable(); row->id != 0; ++row) {
        if (row->converterName == nullptr || *row->converterName == '\0')
            continue;
        const std::string name = std::to_string(row->id) + "-" + row->codePageName;
        std::string safe;
        // A space, slash or bracket becomes an underscore, so the name cannot point into another
        // folder. The cast matters because isalnum is undefined for negative values.
        for (const char c : name)
            safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        const bool unicode = std::string(row->converterName).rfind("UTF", 0) == 0;
        // Encoding U+FEFF with the row's own id gives the mark in that encoding's bytes, EF BB BF
        // for UTF-8.
        const std::string bom = unicode ? Encoded(row->id, wxString(L"\ufeff")) : std::string();
        for (const auto& [suffix, text] : {std::pair<const char*, const wxString&>{"short", mixed}, {"late", late}}) {
            const std::string bytes = Encoded(row->id, text);
            // A text that converts to nothing leaves no file and is not counted.
            if (bytes.empty())
                continue;
            Write(std::filesystem::path(root) / (safe + "-" + suffix + ".txt"), bytes);
            ++files;
            // Bytes that already begin with the mark get no second file, which would carry it
            // twice.
            if (!bom.empty() && bytes.compare(0, bom.size(), bom) != 0) {
                Write(std::filesystem::path(root) / (safe + "-" + suffix + "-bom.txt"), bom + bytes);
                ++files;
            }
        }
    }
    return files;
}

}  // namespace olvex::bench
