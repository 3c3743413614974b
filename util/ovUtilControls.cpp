// The operations of the utilities that work on windows and device contexts.

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/textctrl.h>

#include "util/FieldValidation.h"
#include "util/ovUtil.h"

namespace {

class DCTextMeasurer : public ovTextMeasurer {
public:
    explicit DCTextMeasurer(wxDC& dc) : m_dc(dc) {}
    int GetTextWidth(const wxString& text) const override { return m_dc.GetTextExtent(text).GetWidth(); }

private:
    wxDC& m_dc;
};

}  // namespace

wxString ovUtil::AbbreviatePath(wxString& path, int maxWidth, wxDC* dc)
{
    if (dc == nullptr)
        return wxString();
    return AbbreviatePath(path, maxWidth, DCTextMeasurer(*dc));
}

bool ValidateNumericField(wxTextCtrl* field, bool allowDecimalPoint)
{
    return field != nullptr && ValidateNumericText(field->GetValue(), allowDecimalPoint);
}

bool ValidateSizeField(wxTextCtrl* sizeField, wxComboBox* unitField)
{
    return sizeField != nullptr && unitField != nullptr &&
           ValidateSizeText(sizeField->GetValue(), unitField->GetValue());
}
