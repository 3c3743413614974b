/*
 * Gives a realized but still hidden GTK window one size allocation by hand, large enough for its
 * present children.
 */
#include "platform/FirstShow.h"

#include <algorithm>

#include <gtk/gtk.h>

namespace platform {

void LayOutForFirstShow(wxTopLevelWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (widget == nullptr || !GTK_IS_WINDOW(widget) || gtk_widget_get_visible(widget))
        return;
    GtkRequisition least;
    gtk_widget_get_preferred_size(widget, &least, nullptr);
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(GTK_WINDOW(widget), &width, &height);
    // An unset default is -1, so the minimum wins: 800 x -1 against 300 x 200 gives 800 x 200.
    GtkAllocation allocation{0, 0, std::max(width, least.width), std::max(height, least.height)};
    gtk_widget_size_allocate(widget, &allocation);
}

}  // namespace platform
