/*
 * Reads and sets a top-level window's place with its frame, by way of GDK. OuterFrameRect answers
 * at once, while PlaceOuterFrameWhenShown has to be called before the window is mapped: it leaves
 * a handler that corrects the place at the next map event and then removes itself.
 */
#include "platform/OuterFrame.h"

#include <gtk/gtk.h>

namespace platform {

namespace {

GdkWindow* ShownWindowOf(const wxTopLevelWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    return widget != nullptr && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
}

struct PendingPlace {
    wxPoint place;
    gulong handler = 0;
};

gboolean OnMapped(GtkWidget* widget, GdkEvent* /*event*/, gpointer data)
{
    // Once only: the pending place goes with the handler.
    const wxPoint place = static_cast<PendingPlace*>(data)->place;
    // The data may be freed once the handler is gone, so the place is copied out before this and
    // `data` is not used after it.
    g_signal_handler_disconnect(widget, static_cast<PendingPlace*>(data)->handler);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gtk_widget_get_window(widget), &frame);
    if (frame.x != place.x || frame.y != place.y)
        gtk_window_move(GTK_WINDOW(widget), place.x, place.y);
    return FALSE;
}

// GLib calls this when the handler's closure goes, also when the window is destroyed without
// having been mapped.
void ForgetPlace(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<PendingPlace*>(data);
}

}  // namespace

wxRect OuterFrameRect(const wxTopLevelWindow& window)
{
    GdkWindow* shown = ShownWindowOf(window);
    if (shown == nullptr)
        return window.GetRect();
    GdkRectangle frame{};
    gdk_window_get_frame_extents(shown, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

void PlaceOuterFrameWhenShown(wxTopLevelWindow& window, const wxPoint& place)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (widget == nullptr || !GTK_IS_WINDOW(widget) || gtk_widget_get_mapped(widget))
        return;
    auto* pending = new PendingPlace{place};
    pending->handler = g_signal_connect_data(widget, "map-event", G_CALLBACK(OnMapped), pending, ForgetPlace,
                                             GConnectFlags(0));
}

}  // namespace platform
