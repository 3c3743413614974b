#pragma once

// Checks of what a user typed into number and size fields.

#include <wx/string.h>

class wxComboBox;
class wxTextCtrl;

// Digits only, and with `allowDecimalPoint` one "." anywhere; the empty text
// is valid.
bool ValidateNumericText(const wxString& text, bool allowDecimalPoint);
// Whether `size` (read as a signed 64-bit decimal, as far as it goes) in the
// unit `unit` stays below 2^63 bytes: up to 2^53 - 1 in "KB", up to
// 2^43 - 1 in "MB" (both as translated); any other unit is valid.
bool ValidateSizeText(const wxString& size, const wxString& unit);

// The same on the controls' texts (GUI library).
bool ValidateNumericField(wxTextCtrl* field, bool allowDecimalPoint);
bool ValidateSizeField(wxTextCtrl* sizeField, wxComboBox* unitField);
