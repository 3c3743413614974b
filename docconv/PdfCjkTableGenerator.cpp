// Writes the two-byte maps of the GBK and Big5 PDF encodings (codes 0x8140
// to 0xFEFE) from ICU's converters, as C++ tables, when the converter is
// built. Usage: pdf_cjk_table_generator <output file>.

#include <cstdio>
#include <cstdint>
#include <vector>

#include <unicode/ucnv.h>

namespace {

// The character of every code from 0x8140, 0 where the converter has none.
std::vector<std::uint16_t> BuildTable(const char* converterName)
{
    std::vector<std::uint16_t> table(0xFEFE - 0x8140 + 1, 0);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    if (U_FAILURE(status))
        return table;
    for (unsigned code = 0x8140; code <= 0xFEFE; ++code) {
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        UChar units[4];
        status = U_ZERO_ERROR;
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        const int32_t length = ucnv_toUChars(converter, units, 4, bytes, 2, &status);
        if (U_SUCCESS(status) && length == 1)
            table[code - 0x8140] = units[0];
        ucnv_reset(converter);
    }
    ucnv_close(converter);
    return table;
}

void WriteTable(std::FILE* out, const char* name, const std::vector<std::uint16_t>& table)
{
    std::fprintf(out, "const std::uint16_t %s[%zu] = {", name, table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        std::fprintf(out, "%s0x%04X,", i % 16 == 0 ? "\n    " : " ", table[i]);
    std::fprintf(out, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Written by pdf_cjk_table_generator when the converter is built.\n\n"
                      "#include \"docconv/PdfCjkTables.h\"\n\n");
    WriteTable(out, "kPdfGbkTable", BuildTable("windows-936-2000"));
    WriteTable(out, "kPdfBig5Table", BuildTable("windows-950-2000"));
    return std::fclose(out) == 0 ? 0 : 1;
}
