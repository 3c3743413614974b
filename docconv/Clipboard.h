#pragma once

#include <string>

// The system clipboard as the word-processor extraction uses it: the word
// processor copies a document's text there and the extraction reads it back.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool HasUnicodeText() = 0;
    // One attempt to open the clipboard; false while another program holds it.
    virtual bool Open() = 0;
    // The Unicode text on the open clipboard; empty when there is none.
    virtual std::u16string GetUnicodeText() = 0;
    virtual void Close() = 0;
};

// The clipboard of this system. No word processor can be reached through
// automation on Linux, so nothing ever copies a document here: it offers no
// text.
Clipboard& SystemClipboard();
