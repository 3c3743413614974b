/*
 * Fits the inner control to its container less one pixel per side: 100x24 leaves 98x22.
 */
#include "QORThemes/wx/qoroutlinecontainers.h"

#include <wx/sizer.h>

namespace qorThemes {

void FrameInnerControl(wxWindow* container, wxWindow* inner)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 1);
    container->SetSizer(sizer);
    container->Layout();
}

}  // namespace qorThemes
