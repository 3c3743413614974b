/*
 * Provides a clipboard that reports no text and refuses to open, as one instance shared by all
 * callers.
 */
#include "docconv/Clipboard.h"

namespace {

class NoTextClipboard : public Clipboard {
public:
    bool HasUnicodeText() override { return false; }
    bool Open() override { return false; }
    std::u16string GetUnicodeText() override { return {}; }
    void Close() override {}
};

}  // namespace

Clipboard& SystemClipboard()
{
    static NoTextClipboard clipboard;
    return clipboard;
}
