#include "tests/support/Screenshot.h"

#include <cstdlib>
#include <string>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/window.h>

#include "tests/support/OneColour.h"

namespace olvex::test {

namespace {

// Lets the window map and paint: the X server and the toolkit need a few
// rounds of the event loop.
void LetThePaintHappen(wxWindow* window)
{
    window->Show();
    window->Raise();
    window->Update();
    PumpWindowsUntil([] { return false; }, 500);
}

wxString ScreenshotFolder()
{
    if (const char* folder = std::getenv("OLVEX_SCREENSHOT_DIR"))
        return wxString::FromUTF8(folder);
    static const wxString temporary = [] {
        std::string pattern = (wxFileName::GetTempDir() + "/olvex-shots-XXXXXX").ToStdString();
        return wxString(mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp"));
    }();
    return temporary;
}

}  // namespace

bool PumpWindowsUntil(const std::function<bool()>& done, int milliseconds)
{
    // The suites run no event loop of the toolkit: GTK's own is turned.
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() >= milliseconds)
            return false;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return true;
}

namespace {

// The pixels of a rectangle of a GDK window, as the X server holds them.
wxImage PixelsOf(GdkWindow* gdkWindow, const wxRect& area)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, area.x, area.y, area.width, area.height);
    if (pixbuf == nullptr)
        return wxImage();
    wxImage image(area.width, area.height);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const guchar* pixel = pixels + y * stride + x * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

}  // namespace

wxImage CaptureWindow(wxWindow* window)
{
    LetThePaintHappen(window);
    // The toolkit's screen device context reads nothing back on GTK 3: the
    // pixels come from the X server through GDK.
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (gdkWindow == nullptr)
        return wxImage();
    return PixelsOf(gdkWindow, wxRect(0, 0, gdk_window_get_width(gdkWindow), gdk_window_get_height(gdkWindow)));
}

wxImage CaptureOnScreen(wxWindow* window)
{
    PumpWindowsUntil([] { return false; }, 300);
    return PixelsOf(gdk_get_default_root_window(), window->GetScreenRect());
}

wxImage SaveScreenshot(wxWindow* window, const wxString& name)
{
    // Some windows draw in a process of their own (the web engine): the
    // picture is taken again until something shows, for a while.
    wxImage image = CaptureWindow(window);
    PumpWindowsUntil([&] {
        image = CaptureWindow(window);
        return image.IsOk() && !HasOneColour(image);
    }, 15000);
    EXPECT_TRUE(image.IsOk()) << name;
    if (!image.IsOk())
        return image;
    EXPECT_FALSE(HasOneColour(image)) << name << ": nothing was drawn";
    const wxString folder = ScreenshotFolder();
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(image.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG)) << name;
    return image;
}

}  // namespace olvex::test
