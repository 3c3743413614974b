#pragma once

// The toolkit's message box, Save As dialog and clipboard for the main frame.

#include "app/frame/FrameDialogs.h"

class WxFrameDialogs : public FrameDialogs {
public:
    int MessageBox(const wxString& text, const wxString& caption, long style) override;
    wxString AskSavePath(const wxString& defaultName) override;
};

class WxTextClipboard : public TextClipboard {
public:
    bool SetText(const wxString& text) override;
};
