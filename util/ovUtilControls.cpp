// The operations of the utilities that work on windows and device contexts.

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/textctrl.h>

#include "util/DCTextPainter.h"
#include "util/FieldValidation.h"
#include "util/ovUtil.h"

wxString ovUtil::AbbreviatePath(wxString& path, int maxWidth, wxDC* dc)
{
    // With nothing to measure on, `path` stays unchanged and the empty result reads as "not
    // shortened".
    if (dc == nullptr)
        return wxString();
    // The temporary painter lives until the call returns, so the measurer must not be kept.
    return AbbreviatePath(path, maxWidth, ovDCTextPainter(*dc));
}

bool ValidateNumericField(wxTextCtrl* field, bool allowDecimalPoint)
{
    return field != nullptr && ValidateNumericText(field->GetValue(), allowDecimalPoint);
}

bool ValidateSizeField(wxTextCtrl* sizeField, wxComboBox* unitField)
{
    // A missing control counts as invalid input.
    return sizeField != nullptr && unitField != nullptr &&
           ValidateSizeText(sizeField->GetValue(), unitField->GetValue());
}
