#include "views/LazyPrintPreview.h"

#include "views/Printout.h"

int LazyPrintPreview::GetMaxPage() const
{
    const auto* printout = dynamic_cast<const Printout*>(GetPrintout());
    if (printout == nullptr)
        return wxPrintPreview::GetMaxPage();
    return printout->IsLaidOut() ? printout->GetPageCount() : printout->GetPageCount() + 1;
}
