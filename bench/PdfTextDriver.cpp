// The driver of compare-pdf.sh: the converter's text of each PDF named, as
// UTF-8 on standard output, one document after the other (the pages of a
// document end with U+0007, which is written as a form feed, as pdftotext
// ends its pages).

#include <cstdio>
#include <string>

#include "docconv/DocumentConverter.h"
#include "util/ovConverter/Utf16Text.h"

int main(int argc, char** argv)
{
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        ExtractedText extracted;
        if (ExtractTextFromFileEx(argv[i], extracted) != 0) {
            ++failures;
            continue;
        }
        if (!extracted.text)
            continue;
        std::u16string text = *extracted.text;
        for (char16_t& unit : text) {
            if (unit == u'\a')
                unit = u'\f';
        }
        const std::string utf8(FromUtf16(text.data(), text.size()).utf8_str());
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    }
    return failures == 0 ? 0 : 1;
}
