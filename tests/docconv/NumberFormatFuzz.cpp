// Number format codes come from documents: the first fuzzed byte picks the
// dialect, the rest is the code, which formats a range of values.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/NumberFormat.h"
#include "docconv/OfficeXmlScan.h"

namespace {

struct Discard final : XmlTextSink {
    void Put(char16_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const NumberFormatDialect dialect =
        data[0] & 1 ? NumberFormatDialect::kOfficeXml : NumberFormatDialect::kExcelBinary;
    const std::u16string code(data + 1, data + size);
    const NumberFormatTable formats{{164, CompileNumberFormat(code, dialect)}};
    Discard out;
    const double values[] = {0.0, -0.5, 3.0, 45000.75, -657434.5, 2958465.99, 1e300, -1e-300, NAN, INFINITY};
    for (const double value : values) {
        FormatCellNumber(value, 164, formats, out);
        for (std::uint32_t builtin = 0; builtin < 50; ++builtin)
            FormatCellNumber(value, builtin, {}, out);
    }
    return 0;
}
