#include "tests/support/Person.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/ctrlsub.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/textentry.h>
#include <wx/menuitem.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "app/frame/main.h"
#include "app/ovx.h"
#include "tests/support/GtkDiagnostics.h"
#include "tests/support/PersonSession.h"
#include "views/qortreelistctrl.h"
#include "views/qortreelistmainwindow.h"

// After the test framework and the toolkit: X11 defines macros ("None",
// "Bool", "Status") that would rename what those headers declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace olvex::test {

namespace {

std::string g_home;
int g_start = 1;
std::atomic<bool> g_programEnded{false};
// Held while work is handed to the program's main loop and while the program
// is marked ended, so that no work is handed to an application object that
// is going.
std::mutex g_handOver;
// The toolkit's warnings of this start, from before the toolkit starts.
std::unique_ptr<GtkDiagnostics> g_diagnostics;

std::map<std::string, void (*)(const std::string&)>& BeforeStartHooks()
{
    static std::map<std::string, void (*)(const std::string&)> hooks;
    return hooks;
}

std::map<std::string, int>& StartCounts()
{
    static std::map<std::string, int> counts;
    return counts;
}

// A label as the person reads it: without the mnemonic marks of GTK ("_")
// and of the toolkit ("&").
wxString Plain(const wxString& label)
{
    wxString plain;
    for (size_t i = 0; i < label.length(); ++i) {
        const wxUniChar c = label[i];
        if ((c == '_' || c == '&') && i + 1 < label.length()) {
            plain += label[++i];
            continue;
        }
        plain += c;
    }
    return plain;
}

wxString FromGtk(const char* text)
{
    return text != nullptr ? wxString::FromUTF8(text) : wxString();
}

// Depth first over a widget and every child, internal ones included (a
// dialog's buttons, a message box's texts); stops when `visit` says so.
bool Walk(GtkWidget* widget, const std::function<bool(GtkWidget*)>& visit)
{
    if (visit(widget))
        return true;
    if (!GTK_IS_CONTAINER(widget))
        return false;
    std::vector<GtkWidget*> children;
    gtk_container_forall(
        GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) {
            static_cast<std::vector<GtkWidget*>*>(data)->push_back(child);
        },
        &children);
    for (GtkWidget* child : children)
        if (Walk(child, visit))
            return true;
    return false;
}

// What a widget shows as text, as a person would read it.
wxString TextOfWidget(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return FromGtk(gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_ENTRY(widget))
        return FromGtk(gtk_entry_get_text(GTK_ENTRY(widget)));
    if (GTK_IS_MENU_ITEM(widget) || GTK_IS_BUTTON(widget)) {
        // The label drawn inside, which for a stock item is not its name.
        wxString shown;
        Walk(widget, [&](GtkWidget* inside) {
            if (!GTK_IS_LABEL(inside))
                return false;
            shown = FromGtk(gtk_label_get_text(GTK_LABEL(inside)));
            return true;
        });
        return shown;
    }
    if (GTK_IS_TEXT_VIEW(widget)) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        const wxString result = FromGtk(text);
        g_free(text);
        return result;
    }
    return wxString();
}

std::vector<GtkWidget*> ShownToplevels(GtkWindowType type)
{
    std::vector<GtkWidget*> shown;
    GList* all = gtk_window_list_toplevels();
    for (GList* entry = all; entry != nullptr; entry = entry->next) {
        GtkWidget* widget = GTK_WIDGET(entry->data);
        if (gtk_widget_get_mapped(widget) && gtk_window_get_window_type(GTK_WINDOW(widget)) == type)
            shown.push_back(widget);
    }
    g_list_free(all);
    return shown;
}

GtkWidget* ShownWindow(const wxString& title)
{
    for (GtkWidget* window : ShownToplevels(GTK_WINDOW_TOPLEVEL))
        if (FromGtk(gtk_window_get_title(GTK_WINDOW(window))) == title)
            return window;
    return nullptr;
}

wxRect ScreenRect(GtkWidget* widget)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* topWindow = gtk_widget_get_window(top);
    if (topWindow == nullptr || !gtk_widget_get_mapped(widget))
        return wxRect();
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(topWindow, &originX, &originY);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return wxRect(originX + x, originY + y, allocation.width, allocation.height);
}

// An item of a tree the toolkit draws itself that shows `label` and can be
// seen (its parents expanded), in screen coordinates.
wxRect FindTreeItem(wxTreeCtrl* tree, const wxString& label)
{
    std::function<wxRect(const wxTreeItemId&)> search = [&](const wxTreeItemId& item) -> wxRect {
        wxRect rect;
        if (tree->GetItemText(item) == label && tree->GetBoundingRect(item, rect, true))
            return wxRect(tree->ClientToScreen(rect.GetPosition()), rect.GetSize());
        if (!tree->IsExpanded(item) && item != tree->GetRootItem())
            return wxRect();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie)) {
            const wxRect found = search(child);
            if (!found.IsEmpty())
                return found;
        }
        return wxRect();
    };
    return tree->GetRootItem().IsOk() ? search(tree->GetRootItem()) : wxRect();
}

// The part of the row's first cell that the list shows: in report view a
// row spans every column, often far wider than the list, and its middle
// may lie beyond the list's right edge.
wxRect FindListItem(wxListCtrl* list, const wxString& label)
{
    const wxRect shown(list->GetClientSize());
    for (long row = list->GetTopItem(); row >= 0 && row < list->GetItemCount(); ++row) {
        wxRect rect;
        if (!list->GetItemRect(row, rect, wxLIST_RECT_LABEL) || rect.y > shown.height)
            break;
        if (list->GetItemText(row) != label)
            continue;
        if (list->InReportView() && !list->GetSubItemRect(row, 0, rect, wxLIST_RECT_LABEL))
            return wxRect();
        rect.Intersect(shown);
        return rect.IsEmpty() ? wxRect() : wxRect(list->ClientToScreen(rect.GetPosition()), rect.GetSize());
    }
    return wxRect();
}

// A row of the program's own drawn lists (the results) that shows `label` in
// one of its cells, among the rows on the screen.
wxRect FindDrawnRow(qorTreeListCtrl* list, const wxString& label)
{
    qorTreeListMainWindow* rows = list->GetMainWindow();
    if (rows == nullptr || rows->GetLineHeight() <= 0)
        return wxRect();
    const std::int64_t first = rows->GetFirstRow();
    const std::int64_t last = std::min<std::int64_t>(list->GetRowCount(), first + rows->GetRowsPerPage() + 1);
    for (std::int64_t row = first; row < last; ++row)
        for (int column = 0; column < list->GetColumnCount(); ++column)
            if (list->GetCellText(static_cast<int>(row), column) == label) {
                const int height = rows->GetLineHeight();
                const wxRect rect(0, static_cast<int>(row - first) * height, rows->GetClientSize().x, height);
                return wxRect(rows->ClientToScreen(rect.GetPosition()), rect.GetSize());
            }
    return wxRect();
}

// A tab of a notebook the toolkit draws itself.
wxRect FindNotebookTab(wxAuiTabCtrl* tabs, const wxString& label)
{
    for (size_t index = 0; index < tabs->GetPageCount(); ++index) {
        const wxAuiNotebookPage& page = tabs->GetPage(index);
        if (Plain(page.caption) == label && !page.rect.IsEmpty())
            return wxRect(tabs->ClientToScreen(page.rect.GetPosition()), page.rect.GetSize());
    }
    return wxRect();
}

// The program's own windows first: a control the toolkit draws itself (a
// tree's or a list's items, a notebook's tabs among them) has no text GTK
// knows of.
wxRect FindInToolkitWindows(const wxString& title, const wxString& label)
{
    std::function<wxRect(wxWindow*)> search = [&](wxWindow* window) -> wxRect {
        for (wxWindow* child : window->GetChildren()) {
            if (!child->IsShownOnScreen() || child->IsTopLevel())
                continue;
            if (Plain(child->GetLabel()) == label)
                return child->GetScreenRect();
            wxRect found;
            if (auto* tree = dynamic_cast<wxTreeCtrl*>(child))
                found = FindTreeItem(tree, label);
            else if (auto* list = dynamic_cast<wxListCtrl*>(child))
                found = FindListItem(list, label);
            else if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child))
                found = FindNotebookTab(tabs, label);
            else if (auto* drawn = dynamic_cast<qorTreeListCtrl*>(child))
                found = FindDrawnRow(drawn, label);
            if (found.IsEmpty())
                found = search(child);
            if (!found.IsEmpty())
                return found;
        }
        return wxRect();
    };
    for (wxWindow* top : wxTopLevelWindows) {
        auto* frame = dynamic_cast<wxTopLevelWindow*>(top);
        if (frame == nullptr || !frame->IsShownOnScreen() || frame->GetTitle() != title)
            continue;
        const wxRect found = search(frame);
        if (!found.IsEmpty())
            return found;
    }
    return wxRect();
}

wxRect FindInGtkWindow(const wxString& title, const wxString& label)
{
    GtkWidget* window = ShownWindow(title);
    if (window == nullptr)
        return wxRect();
    wxRect rect;
    Walk(window, [&](GtkWidget* widget) {
        if (!gtk_widget_get_mapped(widget) || TextOfWidget(widget) != label)
            return false;
        rect = ScreenRect(widget);
        return true;
    });
    return rect;
}

// The menu items of a menu bar or of a shown menu.
std::vector<GtkWidget*> ItemsOf(GtkWidget* menuShell)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menuShell));
    for (GList* entry = children; entry != nullptr; entry = entry->next)
        if (GTK_IS_MENU_ITEM(entry->data) && gtk_widget_get_visible(GTK_WIDGET(entry->data)))
            items.push_back(GTK_WIDGET(entry->data));
    g_list_free(children);
    return items;
}

std::vector<GtkWidget*> ShownMenus()
{
    std::vector<GtkWidget*> menus;
    for (GtkWidget* popup : ShownToplevels(GTK_WINDOW_POPUP)) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(popup));
        if (child != nullptr && GTK_IS_MENU(child))
            menus.push_back(child);
    }
    return menus;
}

GtkWidget* MainMenuBar()
{
    ovMain* frame = MainFrame();
    if (frame == nullptr)
        return nullptr;
    GtkWidget* bar = nullptr;
    Walk(frame->GetHandle(), [&](GtkWidget* widget) {
        if (!GTK_IS_MENU_BAR(widget))
            return false;
        bar = widget;
        return true;
    });
    return bar;
}

struct MenuEntry {
    wxRect rect;
    bool enabled = false;
    wxString shown;  // the labels that were there, for the failure's text
};

MenuEntry FindMenuEntry(bool inMenuBar, const wxString& label)
{
    MenuEntry entry;
    std::vector<GtkWidget*> shells;
    if (inMenuBar) {
        if (GtkWidget* bar = MainMenuBar())
            shells.push_back(bar);
    } else {
        shells = ShownMenus();
    }
    for (GtkWidget* shell : shells)
        for (GtkWidget* item : ItemsOf(shell)) {
            const wxString text = TextOfWidget(item);
            entry.shown += "\"" + text + "\" ";
            if (text == label && entry.rect.IsEmpty()) {
                entry.rect = ScreenRect(item);
                entry.enabled = gtk_widget_is_sensitive(item);
            }
        }
    return entry;
}

[[noreturn]] void Frozen()
{
    ADD_FAILURE() << "the program did not answer within 20 s: its main thread is frozen";
    Person().Screenshot("frozen-" +
                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(1);
}

}  // namespace

void OnMain(const std::function<void()>& work)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> answer = done->get_future();
    {
        std::lock_guard<std::mutex> lock(g_handOver);
        if (g_programEnded)
            throw std::runtime_error("the program has ended");
        wxTheApp->CallAfter([work, done] {
            try {
                work();
                done->set_value();
            } catch (...) {
                done->set_exception(std::current_exception());
            }
        });
    }
    // A program that ends meanwhile never runs the work: that is no freeze.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (answer.wait_for(100ms) != std::future_status::ready) {
        if (g_programEnded)
            throw std::runtime_error("the program has ended");
        if (std::chrono::steady_clock::now() >= deadline)
            Frozen();
    }
    answer.get();
}

bool EventuallyHere(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return EventuallyHere([&] { return OnMain<bool>(condition); }, timeout);
}

namespace {

// Where a window and every control it shows stand on the screen, as one text.
wxString Places(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    wxString places = wxString::Format("%d,%d,%d,%d;", rect.x, rect.y, rect.width, rect.height);
    for (wxWindow* child : window->GetChildren())
        if (child->IsShownOnScreen() && !child->IsTopLevel())
            places += Places(child);
    return places;
}

}  // namespace

bool WaitForLayout(const std::function<wxWindow*()>& window, std::chrono::milliseconds timeout)
{
    wxString last;
    int sameLooks = 0;
    return Eventually(
        [&] {
            wxWindow* shown = window();
            const wxString now = shown != nullptr && shown->IsShownOnScreen() ? Places(shown) : wxString();
            sameLooks = !now.empty() && now == last ? sameLooks + 1 : 0;
            last = now;
            return sameLooks >= 2;
        },
        timeout);
}

ovMain* MainFrame()
{
    auto* app = dynamic_cast<OvxApp*>(wxTheApp);
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

wxTopLevelWindow* ShownTopLevel(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window);
            top != nullptr && top->IsShownOnScreen() && top->GetTitle() == title)
            return top;
    return nullptr;
}

std::string Home()
{
    return g_home;
}

std::string SettingsFolder()
{
    return g_home + "/.config/Qorsoft/Olvex";
}

bool LogSays(const std::string& line)
{
    std::ifstream log(SettingsFolder() + "/Logs/application.log");
    std::string read;
    while (std::getline(log, read))
        if (read.find(line) != std::string::npos)
            return true;
    return false;
}

bool RegisterBeforeStart(const char* testName, void (*prepare)(const std::string& home))
{
    BeforeStartHooks()[testName] = prepare;
    return true;
}

bool RegisterStarts(const char* testName, int starts)
{
    StartCounts()[testName] = starts;
    return true;
}

int StartsOf(const std::string& testName)
{
    const auto found = StartCounts().find(testName);
    return found != StartCounts().end() ? found->second : 1;
}

int StartNumber()
{
    return g_start;
}

void BeginSession(const std::string& home, const std::string& testName, int start)
{
    g_home = home;
    g_start = start;
    g_diagnostics = std::make_unique<GtkDiagnostics>();
    const auto hook = BeforeStartHooks().find(testName);
    if (hook != BeforeStartHooks().end() && start == 1)
        hook->second(home);
}

std::vector<std::string> ToolkitWarnings()
{
    // The toolkit warns on the main thread: read there, the list holds still.
    return OnMain<std::vector<std::string>>([] { return g_diagnostics->Messages(); });
}

void ProgramEnded()
{
    std::lock_guard<std::mutex> lock(g_handOver);
    g_programEnded = true;
}

bool ProgramHasEnded()
{
    return g_programEnded;
}

bool WaitUntilProgramHasEnded(std::chrono::milliseconds timeout)
{
    return EventuallyHere([] { return ProgramHasEnded(); }, timeout);
}

bool Person::SeesWindow(const wxString& title) const
{
    return OnMain<bool>([&] { return ShownWindow(title) != nullptr; });
}

bool Person::WaitForWindow(const wxString& title, std::chrono::milliseconds timeout) const
{
    if (!Eventually([&] { return ShownWindow(title) != nullptr; }, timeout))
        return false;
    // A person types into a window once it is in front: the window manager
    // gives it the keyboard a moment after it shows. A window that does not
    // take the keyboard is shown all the same.
    Eventually([&] {
        GtkWidget* window = ShownWindow(title);
        return window != nullptr && gtk_window_is_active(GTK_WINDOW(window));
    }, 3s);
    return true;
}

bool Person::WaitUntilGone(const wxString& title, std::chrono::milliseconds timeout) const
{
    return Eventually([&] { return ShownWindow(title) == nullptr; }, timeout);
}

wxString Person::TextOf(const wxString& title) const
{
    return OnMain<wxString>([&] {
        wxString text;
        if (GtkWidget* window = ShownWindow(title))
            Walk(window, [&](GtkWidget* widget) {
                const wxString shown = gtk_widget_get_mapped(widget) ? TextOfWidget(widget) : wxString();
                if (!shown.empty())
                    text += shown + "\n";
                return false;
            });
        return text;
    });
}

Spot Person::Find(const wxString& title, const wxString& label, std::chrono::milliseconds timeout) const
{
    Spot spot{wxRect(), "\"" + label + "\" in the window \"" + title + "\""};
    Eventually([&] {
        spot.rect = FindInToolkitWindows(title, label);
        if (spot.rect.IsEmpty())
            spot.rect = FindInGtkWindow(title, label);
        return spot.Found();
    }, timeout);
    return spot;
}

Spot Person::Where(const std::function<wxWindow*()>& window) const
{
    return Spot{OnMain<wxRect>([&] {
                    wxWindow* found = window();
                    return found != nullptr && found->IsShownOnScreen() ? found->GetScreenRect() : wxRect();
                }),
                "a window of the program"};
}

Spot Person::Framed(const wxString& title) const
{
    const unsigned long window = OnMain<unsigned long>([&]() -> unsigned long {
        wxTopLevelWindow* top = ShownTopLevel(title);
        GdkWindow* shown = top != nullptr ? gtk_widget_get_window(top->GetHandle()) : nullptr;
        return shown != nullptr ? GDK_WINDOW_XID(shown) : 0;
    });
    Spot spot{wxRect(), "the framed window \"" + title + "\""};
    Display* display = window != 0 ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        return spot;
    // The window manager's frame is the ancestor that is a child of the root.
    Window outer = window;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, outer, &root, &parent, &children, &count) == 0)
            break;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        outer = parent;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, outer, &attributes) != 0)
        spot.rect = wxRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                           attributes.height + 2 * attributes.border_width);
    XCloseDisplay(display);
    return spot;
}

Spot Person::FieldAfter(const wxString& title, const wxString& label, std::chrono::milliseconds timeout) const
{
    Spot spot{wxRect(), "the field of \"" + label + "\" in the window \"" + title + "\""};
    Eventually([&] {
        spot.rect = wxRect();
        wxTopLevelWindow* window = ShownTopLevel(title);
        if (window == nullptr)
            return false;
        std::vector<wxWindow*> shown;
        std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
            for (wxWindow* child : parent->GetChildren())
                if (child->IsShownOnScreen() && !child->IsTopLevel()) {
                    shown.push_back(child);
                    collect(child);
                }
        };
        collect(window);
        const auto labelled = std::find_if(shown.begin(), shown.end(), [&](wxWindow* child) {
            return dynamic_cast<wxStaticTextBase*>(child) != nullptr && Plain(child->GetLabel()) == label;
        });
        if (labelled == shown.end())
            return false;
        // The nearest field right of the label or below it.
        const wxRect at = (*labelled)->GetScreenRect();
        int nearest = 0;
        for (wxWindow* child : shown) {
            const bool field = dynamic_cast<wxTextEntry*>(child) != nullptr ||
                               dynamic_cast<wxItemContainer*>(child) != nullptr ||
                               dynamic_cast<wxSpinCtrl*>(child) != nullptr;
            const wxRect rect = child->GetScreenRect();
            if (!field || rect.x < at.x - 8 || rect.y < at.y - 8)
                continue;
            const int distance = (rect.x - at.x) + (rect.y - at.y);
            if (spot.rect.IsEmpty() || distance < nearest) {
                spot.rect = rect;
                nearest = distance;
            }
        }
        return spot.Found();
    }, timeout);
    return spot;
}

void Person::TypeInto(const Spot& field, const std::string& text)
{
    Click(field);
    m_input.Key("ctrl+a");
    m_input.Type(text);
}

void Person::Choose(const Spot& control, const wxString& item)
{
    if (!control.Found())
        throw std::runtime_error(("nothing to choose in: not shown: " + control.what).utf8_string());
    // Where the item stands in the control's list, and where its selection is now.
    const auto [target, current] = OnMain<std::pair<int, int>>([&] {
        const wxPoint centre = control.Centre();
        for (wxWindow* top : wxTopLevelWindows) {
            std::function<wxItemContainer*(wxWindow*)> search = [&](wxWindow* window) -> wxItemContainer* {
                for (wxWindow* child : window->GetChildren()) {
                    auto* list = dynamic_cast<wxItemContainer*>(child);
                    if (list != nullptr && child->IsShownOnScreen() && child->GetScreenRect().Contains(centre))
                        return list;
                    if (wxItemContainer* found = search(child))
                        return found;
                }
                return nullptr;
            };
            if (wxItemContainer* list = search(top))
                return std::make_pair(list->FindString(item, true), list->GetSelection());
        }
        return std::make_pair(wxNOT_FOUND, wxNOT_FOUND);
    });
    if (target == wxNOT_FOUND)
        throw std::runtime_error(("no item \"" + item + "\" in " + control.what).utf8_string());
    Click(control);
    // The arrow keys walk the list once it is open; before, they would go
    // to whatever has the focus.
    if (WaitForPopup().empty())
        throw std::runtime_error(("the list of " + control.what + " did not open").utf8_string());
    const int from = current == wxNOT_FOUND ? 0 : current;
    for (int step = from; step < target; ++step)
        m_input.Key("Down");
    for (int step = target; step < from; ++step)
        m_input.Key("Up");
    m_input.Key("Return");
}

Spot Person::Tool(int commandId) const
{
    return Spot{OnMain<wxRect>([&] {
                    std::function<wxRect(wxWindow*)> search = [&](wxWindow* window) -> wxRect {
                        for (wxWindow* child : window->GetChildren()) {
                            auto* toolbar = dynamic_cast<wxAuiToolBar*>(child);
                            if (toolbar != nullptr && toolbar->IsShownOnScreen() &&
                                toolbar->FindTool(commandId) != nullptr) {
                                const wxRect rect = toolbar->GetToolRect(commandId);
                                if (!rect.IsEmpty())
                                    return wxRect(toolbar->ClientToScreen(rect.GetPosition()), rect.GetSize());
                            }
                            const wxRect found = search(child);
                            if (!found.IsEmpty())
                                return found;
                        }
                        return wxRect();
                    };
                    return MainFrame() != nullptr ? search(MainFrame()) : wxRect();
                }),
                wxString::Format("the toolbar tool of command %d", commandId)};
}

void Person::Click(const wxString& title, const wxString& label)
{
    // A window that the window manager or its own layout still moves would
    // take the click somewhere else: the spot is clicked once it holds still.
    Spot spot = Find(title, label);
    for (int look = 0; spot.Found() && look < 20; ++look) {
        std::this_thread::sleep_for(100ms);
        const Spot again = Find(title, label);
        if (again.rect == spot.rect)
            break;
        spot = again;
    }
    if (!spot.Found())
        throw std::runtime_error(("nothing shows \"" + label + "\" in the window \"" + title +
                                  "\"; it shows:\n" + TextOf(title)).utf8_string());
    Click(spot);
}

void Person::Click(const Spot& spot, int button)
{
    if (!spot.Found())
        throw std::runtime_error(("nothing to click: not shown: " + spot.what).utf8_string());
    m_input.Click(spot.Centre().x, spot.Centre().y, button);
}

void Person::DoubleClick(const Spot& spot)
{
    if (!spot.Found())
        throw std::runtime_error(("nothing to double-click: not shown: " + spot.what).utf8_string());
    m_input.DoubleClick(spot.Centre().x, spot.Centre().y);
}

void Person::ChooseIn(bool fromMenuBar, std::initializer_list<wxString> path)
{
    bool inMenuBar = fromMenuBar;
    Spot opened;
    for (const wxString& label : path) {
        MenuEntry entry;
        const auto find = [&] {
            entry = FindMenuEntry(inMenuBar, label);
            return !entry.rect.IsEmpty();
        };
        // A menu that did not open on a busy program's first click is
        // clicked once more, as a person would.
        if (!Eventually(find, 5s) && opened.Found()) {
            Click(opened);
            Eventually(find, 10s);
        }
        if (entry.rect.IsEmpty())
            throw std::runtime_error(("no menu entry \"" + label + "\"; the menu shows " + entry.shown).utf8_string());
        if (!entry.enabled)
            throw std::runtime_error(("the menu entry \"" + label + "\" is disabled").utf8_string());
        opened = Spot{entry.rect, "the menu entry \"" + label + "\""};
        // A submenu opens as the pointer rests on its entry; a click there
        // once it is open would close it again.
        if (!inMenuBar && &label != path.end() - 1)
            m_input.MoveTo(opened.Centre().x, opened.Centre().y);
        else
            Click(opened);
        inMenuBar = false;
    }
}

void Person::ChooseMenu(std::initializer_list<wxString> path)
{
    ChooseIn(true, path);
}

void Person::ChoosePopup(std::initializer_list<wxString> path)
{
    ChooseIn(false, path);
}

wxString Person::WaitForPopup(std::chrono::milliseconds timeout) const
{
    wxString labels;
    Eventually([&] {
        for (GtkWidget* menu : ShownMenus())
            for (GtkWidget* item : ItemsOf(menu))
                labels += TextOfWidget(item) + "\n";
        return !labels.empty();
    }, timeout);
    return labels;
}

std::vector<wxRect> Person::ShownPopups() const
{
    return OnMain<std::vector<wxRect>>([] {
        std::vector<wxRect> popups;
        for (GtkWidget* menu : ShownMenus())
            popups.push_back(ScreenRect(gtk_widget_get_toplevel(menu)));
        return popups;
    });
}

Spot Person::PopupEntry(const wxString& label) const
{
    return Spot{OnMain<wxRect>([&] { return FindMenuEntry(false, label).rect; }),
                "the menu entry \"" + label + "\""};
}

wxString Person::ItemsOutOfSight() const
{
    return OnMain<wxString>([] {
        wxString hidden;
        for (GtkWidget* menu : ShownMenus()) {
            GtkWidget* window = gtk_widget_get_toplevel(menu);
            const int height = gtk_widget_get_allocated_height(window);
            for (GtkWidget* item : ItemsOf(menu)) {
                int x = 0;
                int y = 0;
                gtk_widget_translate_coordinates(item, window, 0, 0, &x, &y);
                if (y < 0 || y + gtk_widget_get_allocated_height(item) > height)
                    hidden += TextOfWidget(item) + "\n";
            }
        }
        return hidden;
    });
}

wxImage Person::Pixels(const wxRect& area) const
{
    // The X server's own pixels, window manager's frames and menus included;
    // read on this thread, so that a frozen program can be pictured too.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxImage();
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    const wxRect shown = area.Intersect(wxRect(0, 0, attributes.width, attributes.height));
    wxImage image;
    XImage* pixels = shown.IsEmpty() ? nullptr
                                     : XGetImage(display, root, shown.x, shown.y, shown.width, shown.height,
                                                 AllPlanes, ZPixmap);
    if (pixels != nullptr) {
        image.Create(shown.width, shown.height);
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const unsigned long pixel = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}

wxImage Person::StillPixels(const wxRect& area, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    OnMain([] {});
    wxImage seen = Pixels(area);
    for (;;) {
        std::this_thread::sleep_for(100ms);
        OnMain([] {});
        wxImage again = Pixels(area);
        // An area off the screen shows nothing, and holds still.
        const bool same = seen.IsOk() == again.IsOk() &&
                          (!seen.IsOk() || (seen.GetSize() == again.GetSize() &&
                                            std::equal(seen.GetData(),
                                                       seen.GetData() + seen.GetWidth() * seen.GetHeight() * 3,
                                                       again.GetData())));
        if (same || std::chrono::steady_clock::now() >= deadline)
            return again;
        seen = again;
    }
}

wxString Person::ClipboardText() const
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxString();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "OLVEX_PASTE", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "UTF8_STRING", False),
                      property, window, CurrentTime);
    XFlush(display);
    wxString text;
    XEvent answer;
    bool answered = false;
    for (int wait = 0; wait < 250 && !answered; ++wait) {
        answered = XCheckTypedWindowEvent(display, window, SelectionNotify, &answer);
        if (!answered)
            std::this_thread::sleep_for(20ms);
    }
    if (answered && answer.xselection.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count,
                               &left, &data) == Success &&
            data != nullptr) {
            text = wxString::FromUTF8(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return text;
}

std::string Person::Screenshot(const std::string& name) const
{
    std::string folder;
    if (const char* given = std::getenv("OLVEX_SCREENSHOT_DIR"))
        folder = given;
    else
        folder = g_home + "/screenshots";
    wxFileName::Mkdir(wxString::FromUTF8(folder), 0700, wxPATH_MKDIR_FULL);
    const std::string path = folder + "/" + name + ".png";
    const wxImage screen = Pixels(wxRect(0, 0, 1 << 15, 1 << 15));
    if (screen.IsOk())
        screen.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return path;
}

}  // namespace olvex::test
