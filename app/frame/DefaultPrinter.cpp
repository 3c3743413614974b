#include "app/frame/DefaultPrinter.h"

#include <gtk/gtkunixprint.h>

namespace {

gboolean NoteDefault(GtkPrinter* printer, gpointer found)
{
    if (!gtk_printer_is_default(printer))
        return FALSE;
    *static_cast<bool*>(found) = true;
    return TRUE;
}

}  // namespace

bool HasDefaultPrinter()
{
    bool found = false;
    gtk_enumerate_printers(NoteDefault, &found, nullptr, TRUE);
    return found;
}
