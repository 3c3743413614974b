#pragma once

// What the output notebook asks of each of its pages: item count, the whole
// text, whether the page is busy.

#include <cstdint>

#include <wx/string.h>

class wxFile;

class ovBaseCtrlVirtual {
public:
    virtual ~ovBaseCtrlVirtual() = 0;
    virtual void WriteAll(wxFile&) {}
    virtual void Reserved(int) {}
    virtual std::uint64_t GetItemCount() = 0;
    virtual bool GetAllText(wxString& text) = 0;
    virtual bool IsBusy() = 0;
};

inline ovBaseCtrlVirtual::~ovBaseCtrlVirtual() = default;
