/*
 * Adapts the toolkit's preview to a page count that grows during paging, and passes printing to
 * the given function.
 */
#include "views/LazyPrintPreview.h"

#include <utility>

#include "views/Printout.h"

LazyPrintPreview::LazyPrintPreview(wxPrintout* shown, wxPrintout* printed, wxPrintDialogData* data, PrintRoad print)
    : wxPrintPreview(shown, printed, data), m_print(std::move(print))
{
}

int LazyPrintPreview::GetMaxPage() const
{
    const auto* printout = dynamic_cast<const Printout*>(GetPrintout());
    if (printout == nullptr)
        return wxPrintPreview::GetMaxPage();
    // With 3 pages known and more to come this gives 4.
    return printout->IsLaidOut() ? printout->GetPageCount() : printout->GetPageCount() + 1;
}

bool LazyPrintPreview::Print(bool interactive)
{
    return m_print(interactive, GetFrame());
}
