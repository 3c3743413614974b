// Searches as a person runs them with the temporary folder on a small disk,
// as many desktops have it, which the results fill: the search ends with its
// Messages page in front, whose full-disk message names the temporary
// folder and reads whole at the window's usual size, and the result list
// still ends with its summary, which counts what the list holds and reads
// whole at that size. What the person then saves onto a full disk, or
// previews for print with the temporary disk full, is told, and no part of a
// file is left as if whole.

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/print.h>
#include <wx/statusbr.h>

#include "QORThemes/wx/qorcombobox.h"
#include "app/frame/main.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/findfiles/FindFilesSummaries.h"
#include "search/SearchResultDataStore.h"
#include "tests/app/FindFilesByHand.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/OneColour.h"
#include "tests/support/PrinterRows.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/Person.h"
#include "util/qorWriteFailureDialog.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovMessageCtrlVirtual.h"
#include "views/ovListCtrlVirtual.h"
#include "views/ovOutputNotebook.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistmainwindow.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::EventuallyHere;
using olvex::test::FindFilesOutput;
using olvex::test::FindFilesPanel;
using olvex::test::Home;
using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::QuestionShown;
using olvex::test::SaveResultAs;
using olvex::test::FailureBoxOnScreen;
using olvex::test::MessageOnScreen;
using olvex::test::ShownMessage;
using olvex::test::TitleOnScreen;
using olvex::test::Search;
using olvex::test::ShowTheNeedles;
using olvex::test::StatusText;
using olvex::test::WriteTextFile;

constexpr size_t kDiskBytes = 512 * 1024;

// The small disk under the program's temporary folder (TMPDIR), mounted
// before the start; it goes with the case.
std::unique_ptr<olvex::test::SmallDisk>& TheDisk()
{
    static std::unique_ptr<olvex::test::SmallDisk> disk;
    return disk;
}

void MountTheDisk(const std::string& home)
{
    TheDisk() = std::make_unique<olvex::test::SmallDisk>(home + "/t", kDiskBytes);
}

// The case's small disk goes with it.
struct UnmountAtEnd {
    ~UnmountAtEnd() { TheDisk().reset(); }
};

// Every file of the tree holds `needle` on each of its lines: their lines
// take a few times the room of the small disk.
void WriteTreeThatFillsTheDisk(const std::string& home)
{
    olvex::test::WriteNeedleTree(home, 250, 40, " " + std::string(80, 'x'));
}

// The lines of the full-disk message as the Messages page shows them, once
// it is in front and shows them; each must read whole there at the window's
// usual size: within the list's width and its column's.
std::vector<wxString> ReadTheMessage(Person& person, const std::string& screenshot)
{
    EXPECT_TRUE(Eventually([] { return FindFilesOutput()->GetSelection() == ovFWOutput::kMessagesPage; }))
        << person.Screenshot(screenshot + "-results-in-front");
    const wxString last = "Free room on that disk and search again.";
    EXPECT_TRUE(person.Find("Olvex", last).Found()) << person.Screenshot(screenshot + "-no-message");
    person.StillPixels(person.Where([] { return FindFilesOutput()->GetNotebook()->GetMessageList(); }).rect);
    person.Screenshot(screenshot);
    const wxArrayString shown = wxSplit(OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); }), '\n',
                                        '\0');
    std::vector<wxString> message;
    for (wxString line : shown) {
        line.Trim();
        if (line.StartsWith("The search is incomplete: the disk") || !message.empty())
            message.push_back(line);
        if (line == last)
            break;
    }
    EXPECT_EQ(message.size(), 4u) << wxJoin(shown, '\n');
    for (const wxString& line : message) {
        const auto [text, visible, column] = OnMain<std::tuple<int, int, int>>([&line] {
            ovMessageCtrlVirtual* list = FindFilesOutput()->GetNotebook()->GetMessageList();
            return std::tuple(list->GetTextExtent(line).x, list->GetClientSize().x, list->GetColumnWidth(0));
        });
        EXPECT_LT(text, visible) << "not whole at the window's size: " << line;
        EXPECT_LT(text, column) << "not whole in its column: " << line;
    }
    return message;
}

// Finds "needle" in the tree that fills the temporary disk: the search ends
// with its full-disk message, whose lines go into `message`, and the person
// turns to the result list; true when it ends with its summary row there.
bool FindNeedlesOnTheFullDisk(Person& person, const std::string& screenshot, std::vector<wxString>& message)
{
    Search(person, "File contents", "needle", Home() + "/tree");
    message = ReadTheMessage(person, screenshot + "-messages");
    person.Click("Olvex", "Results 1");
    const bool shown = person.Find("Olvex", "Summary").Found();
    if (!shown)
        person.Screenshot(screenshot + "-no-summary");
    return shown;
}

OLVEX_BEFORE_START(FullResultsDiskByHand, AFindInFilesEndsWithItsSummaryAndAMessageThatReadsWhole)
{
    MountTheDisk(home);
    WriteTreeThatFillsTheDisk(home);
}

TEST(FullResultsDiskByHand, AFindInFilesEndsWithItsSummaryAndAMessageThatReadsWhole)
{
    const UnmountAtEnd unmount;
    ASSERT_TRUE(TheDisk()->IsMounted()) << TheDisk()->Reason();
    Person person;
    std::vector<wxString> message;
    // The result list, as the person turns to it, ends with the summary row.
    const bool summaryShown = FindNeedlesOnTheFullDisk(person, "FullResultsDiskByHand-find-in-files", message);
    ASSERT_EQ(message.size(), 4u);
    EXPECT_EQ(message[1], "Temporary folder: " + wxString::FromUTF8(Home() + "/t"));
    EXPECT_TRUE(message[2].StartsWith("The list holds ")) << message[2];
    EXPECT_TRUE(summaryShown);
    person.Screenshot("FullResultsDiskByHand-find-in-files-results");
    const auto [files, summary] = OnMain<std::pair<std::uint64_t, wxString>>([] {
        qor::SearchResultDataStore* store = MainFrame()->GetResultStore(0);
        const std::uint64_t rows = store->GetCount();
        SearchResultItem last;
        wxString line;
        std::vector<int> positions;
        if (rows == 0 || !store->GetItem(rows - 1, last) || last.Summary == 0 ||
            !store->GetMatch(rows - 1, 0, line, positions))
            return std::pair<std::uint64_t, wxString>(rows, wxString());
        return std::pair<std::uint64_t, wxString>(rows - 1, line);
    });
    EXPECT_GT(files, 0u);
    EXPECT_LT(files, 250u);
    EXPECT_TRUE(summary.StartsWith("Found 'needle' ") &&
                summary.EndsWith(wxString::Format(" time(s) in %llu file(s).", static_cast<unsigned long long>(files))))
        << summary;
    EXPECT_TRUE(message[2].StartsWith(wxString::Format("The list holds %llu of 250 files and ",
                                                       static_cast<unsigned long long>(files))))
        << message[2];
}

OLVEX_BEFORE_START(FullResultsDiskByHand, ANameSearchEndsWithItsSummaryAndAMessageThatReadsWhole)
{
    MountTheDisk(home);
    for (int file = 0; file < 6000; ++file)
        WriteTextFile(home + "/tree/a-file-with-a-name-long-enough-to-fill-" + std::to_string(file) + ".txt", "x");
}

TEST(FullResultsDiskByHand, ANameSearchEndsWithItsSummaryAndAMessageThatReadsWhole)
{
    const UnmountAtEnd unmount;
    ASSERT_TRUE(TheDisk()->IsMounted()) << TheDisk()->Reason();
    Person person;
    Search(person, "Name", "*.txt", Home() + "/tree");

    const std::vector<wxString> message = ReadTheMessage(person, "FullResultsDiskByHand-name-messages");
    ASSERT_EQ(message.size(), 4u);
    EXPECT_EQ(message[1], "Temporary folder: " + wxString::FromUTF8(Home() + "/t"));

    person.Click("Olvex", "Results 1");
    const std::vector<wxString> last = OnMain<std::vector<wxString>>([] {
        qor::SearchResultDataStore* store = MainFrame()->GetResultStore(0);
        std::vector<wxString> names;
        for (std::uint64_t row = store->GetCount() >= 2 ? store->GetCount() - 2 : 0; row < store->GetCount(); ++row) {
            SearchResultItem item;
            if (store->GetItem(row, item))
                names.push_back(wxString::Format("%d %s", item.Summary, item.GetName()));
        }
        names.push_back(wxString::Format("%llu", static_cast<unsigned long long>(store->GetCount())));
        return names;
    });
    ASSERT_EQ(last.size(), 3u);
    unsigned long long rows = 0;
    ASSERT_TRUE(last[2].ToULongLong(&rows));
    EXPECT_EQ(last[0], "1 " + ItemsFoundText(rows - 2, 0));
    EXPECT_TRUE(last[1].StartsWith("1 Total Search Time: ")) << last[1];
    EXPECT_EQ(message[2], wxString::Format("The list holds %llu of 6000 items found.", rows - 2));
    EXPECT_TRUE(person.Find("Olvex", ItemsFoundText(rows - 2, 0)).Found())
        << person.Screenshot("FullResultsDiskByHand-name-no-summary");
    person.Screenshot("FullResultsDiskByHand-name-results");
}

// The summary of a name search that found files and folders, as "Items
// Found: 10480 (10400 files, 80 folders)", is longer than the "Name" column it
// stands in at the window's usual size: the list shows it whole all the same,
// over the empty cells after it.
OLVEX_BEFORE_START(FullResultsDiskByHand, TheSummaryOfANameSearchReadsWholeInTheList)
{
    for (int folder = 0; folder < 80; ++folder)
        for (int file = 0; file < 130; ++file)
            WriteTextFile(home + "/tree/folder" + std::to_string(folder) + "/f" + std::to_string(file) + ".txt", "x");
}

TEST(FullResultsDiskByHand, TheSummaryOfANameSearchReadsWholeInTheList)
{
    Person person;
    Search(person, "Name", "*", Home() + "/tree");
    person.Click("Olvex", "Results 1");
    const wxString summary = ItemsFoundText(10400, 80);
    const olvex::test::Spot row = person.Find("Olvex", summary);
    ASSERT_TRUE(row.Found()) << person.Screenshot("FullResultsDiskByHand-summary-not-shown");
    // Where the "Name" column ends on the screen, and where the summary's
    // text would end, drawn whole from the column's start.
    const auto [nameEnd, textEnd] = OnMain<std::pair<int, int>>([&summary] {
        ovListCtrlVirtual* list = FindFilesOutput()->GetResultList(0);
        const qorTreeListColumnModel& columns = list->GetHeaderWindow()->GetModel();
        int position = 0;
        while (position < columns.GetColumnCount() && columns.GetPhysical(position) != 1)
            ++position;
        qorTreeListMainWindow* rows = list->GetMainWindow();
        wxClientDC dc(rows);
        dc.SetFont(rows->GetFont());  // the summary's own font is as wide or wider
        const int start = rows->ClientToScreen(wxPoint(columns.GetColumnStart(position), 0)).x;
        return std::pair(start + columns.GetColumnWidth(position), start + dc.GetTextExtent(summary).x);
    });
    ASSERT_GT(textEnd, nameEnd + 20) << "the summary must be longer than its column for this case";
    EXPECT_LT(textEnd, row.rect.GetRight()) << "the summary runs past the list's visible end";
    // Text is drawn past the column's end, to the text's own end: the row
    // there is not all of one colour.
    const wxImage past = person.StillPixels(wxRect(nameEnd + 2, row.rect.y + 2, textEnd - nameEnd - 4,
                                                   row.rect.height - 4));
    EXPECT_FALSE(olvex::test::HasOneColour(past)) << person.Screenshot("FullResultsDiskByHand-summary-cut");
    person.Screenshot("FullResultsDiskByHand-summary-whole");
}

// The temporary disk the results filled has no room for the text a print
// writes first: Print Preview tells so, naming the file, the reason and the
// temporary folder, and shows no preview of a cut text.
OLVEX_BEFORE_START(FullResultsDiskByHand, APrintPreviewWithTheTemporaryDiskFullIsTold)
{
    MountTheDisk(home);
    WriteTreeThatFillsTheDisk(home);
}

TEST(FullResultsDiskByHand, APrintPreviewWithTheTemporaryDiskFullIsTold)
{
    const UnmountAtEnd unmount;
    ASSERT_TRUE(TheDisk()->IsMounted()) << TheDisk()->Reason();
    Person person;
    std::vector<wxString> message;
    ASSERT_TRUE(FindNeedlesOnTheFullDisk(person, "FullResultsDiskByHand-print", message));

    person.ChooseMenu({"File", "Print Preview"});
    const wxString told = ShownMessage();
    person.Screenshot("FullResultsDiskByHand-print-preview-told");
    const wxArrayString lines = wxSplit(told, '\n', '\0');
    ASSERT_EQ(lines.size(), 5u) << told;
    EXPECT_EQ(lines[0], "Not able to create file");
    EXPECT_TRUE(lines[1].EndsWith("/PrintPreview.txt") && lines[1].StartsWith(wxString::FromUTF8(Home() + "/t/")))
        << lines[1];
    EXPECT_EQ(lines[2], std::strerror(ENOSPC));
    EXPECT_EQ(lines[4], "Temporary folder: " + wxString::FromUTF8(Home() + "/t"));
    EXPECT_EQ(TitleOnScreen(), "Olvex");
    EXPECT_EQ(StatusText(), "Not able to create file");
    EXPECT_FALSE(person.SeesWindow("Print Preview")) << "no preview of a text that is not whole";
    person.Key("Return");
    EXPECT_TRUE(Eventually([] { return MessageOnScreen().empty(); }))
        << person.Screenshot("FullResultsDiskByHand-print-message-stays");
}

// Save Result onto a disk with no room: the person is told which file was
// not written and why, no file passes for the results, and the status bar
// does not read as after a good save.
OLVEX_BEFORE_START(FullResultsDiskByHand, SaveResultOntoAFullDiskIsTold)
{
    std::filesystem::create_directories(home + "/usb");
    TheDisk() = std::make_unique<olvex::test::SmallDisk>(home + "/usb", 64 * 1024);
    TheDisk()->FillLeaving(0);
    for (int file = 0; file < 20; ++file)
        WriteTextFile(home + "/tree/file" + std::to_string(file) + ".txt", "a needle in a line\n");
}

TEST(FullResultsDiskByHand, SaveResultOntoAFullDiskIsTold)
{
    const UnmountAtEnd unmount;
    ASSERT_TRUE(TheDisk()->IsMounted()) << TheDisk()->Reason();
    Person person;
    ASSERT_NO_FATAL_FAILURE(ShowTheNeedles(person, "FullResultsDiskByHand-save"));

    const std::string target = Home() + "/usb/results.txt";
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, target, "FullResultsDiskByHand-save"));
    const wxString told = ShownMessage();
    person.Screenshot("FullResultsDiskByHand-save-told");
    EXPECT_EQ(told, "Not able to create file\n" + wxString::FromUTF8(target) + "\n" + std::strerror(ENOSPC));
    EXPECT_EQ(TitleOnScreen(), "Message") << "the result store's title, shown in the title bar";
    EXPECT_EQ(StatusText(), "Not able to create file") << "never what a good save says";
    person.Key("Return");
    EXPECT_TRUE(Eventually([] { return MessageOnScreen().empty(); }))
        << person.Screenshot("FullResultsDiskByHand-save-message-stays");
    EXPECT_EQ(olvex::test::NamesIn(Home() + "/usb"), std::vector<std::string>{"filler"})
        << "no file passes for the results";
}

// The Print button of the print preview window now shown; null while none
// is. Main thread only.
wxWindow* PreviewPrintButton()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* preview = dynamic_cast<wxPreviewFrame*>(window);
        if (preview != nullptr && preview->IsShownOnScreen() && preview->GetControlBar() != nullptr)
            return preview->GetControlBar()->FindWindow(wxID_PREVIEW_PRINT);
    }
    return nullptr;
}

// Where the print dialog's list shows the printer `name` on the screen;
// empty while it shows no such printer.
olvex::test::Spot PrinterRow(const char* name)
{
    const wxRect rect = OnMain<wxRect>([name] {
        wxRect found;
        GList* all = gtk_window_list_toplevels();
        for (GList* entry = all; entry != nullptr && found.IsEmpty(); entry = entry->next) {
            GtkTreeView* view = nullptr;
            GtkTreeIter row;
            if (!GTK_IS_PRINT_UNIX_DIALOG(entry->data) || !gtk_widget_get_mapped(GTK_WIDGET(entry->data)) ||
                !olvex::test::FindPrinterRow(GTK_WIDGET(entry->data), name, view, row))
                continue;
            GtkTreePath* path = gtk_tree_model_get_path(gtk_tree_view_get_model(view), &row);
            GdkRectangle cell{};
            gtk_tree_view_get_cell_area(view, path, nullptr, &cell);
            gtk_tree_path_free(path);
            int x = 0;
            int y = 0;
            gtk_tree_view_convert_bin_window_to_widget_coords(view, 0, cell.y, &x, &y);
            GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
            int left = 0;
            int down = 0;
            gtk_widget_translate_coordinates(GTK_WIDGET(view), top, x, y, &left, &down);
            int originX = 0;
            int originY = 0;
            gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
            found = wxRect(originX + left, originY + down, gtk_widget_get_allocated_width(GTK_WIDGET(view)),
                           cell.height);
        }
        g_list_free(all);
        return found;
    });
    return olvex::test::Spot{rect, wxString::Format("the printer \"%s\"", name)};
}

const std::string kOlderPdf = "%PDF-1.4\n% an older print, kept byte for byte\n%%EOF\n";

// The print preview's own Print button, "Print to File" into a file on a
// stick that fills (40 KB free, an older PDF there): the person is told which
// file and why, no cut print passes for the file, the older PDF stays byte
// for byte and the status bar says the file was not made.
OLVEX_BEFORE_START(FullResultsDiskByHand, APrintFromThePreviewIntoAFileOnAFillingDiskIsTold)
{
    // The program runs in the person's home, as the desktop starts it.
    std::filesystem::current_path(home);
    std::filesystem::create_directories(home + "/usb");
    TheDisk() = std::make_unique<olvex::test::SmallDisk>(home + "/usb", 1024 * 1024);
    WriteTextFile(home + "/usb/result.pdf", kOlderPdf);
    TheDisk()->FillLeaving(40 * 1024);
    // A dozen pages whose lines differ, so that their print takes more
    // room than the stick has even when packed.
    unsigned long long mixed = 88172645463325252ULL;
    for (int file = 0; file < 60; ++file) {
        std::string content;
        for (int line = 0; line < 12; ++line) {
            content += "a needle on line " + std::to_string(line) + ":";
            for (int word = 0; word < 4; ++word) {
                mixed ^= mixed << 13;
                mixed ^= mixed >> 7;
                mixed ^= mixed << 17;
                content += " " + std::to_string(mixed % 1000000007ULL);
            }
            content += "\n";
        }
        WriteTextFile(home + "/tree/file" + std::to_string(file) + ".txt", content);
    }
}

TEST(FullResultsDiskByHand, APrintFromThePreviewIntoAFileOnAFillingDiskIsTold)
{
    const UnmountAtEnd unmount;
    ASSERT_TRUE(TheDisk()->IsMounted()) << TheDisk()->Reason();
    Person person;
    ASSERT_NO_FATAL_FAILURE(ShowTheNeedles(person, "FullResultsDiskByHand-print"));

    person.ChooseMenu({"File", "Print Preview"});
    ASSERT_TRUE(person.WaitForWindow("Print Preview", 60s)) << person.Screenshot("FullResultsDiskByHand-no-preview");
    ASSERT_TRUE(olvex::test::WaitForLayout(PreviewPrintButton));
    person.Click(person.Where(PreviewPrintButton));
    ASSERT_TRUE(person.WaitForWindow("Print")) << person.Screenshot("FullResultsDiskByHand-no-print-dialog");
    olvex::test::Spot printer;
    ASSERT_TRUE(EventuallyHere([&] { return (printer = PrinterRow(g_dgettext("gtk30", "Print to File"))).Found(); }))
        << person.Screenshot("FullResultsDiskByHand-no-file-printer");
    person.Click(printer);
    // The file the dialog offers at first, in the program's current folder
    // (the fresh home names no documents folder), which it names from "~";
    // a click chooses another.
    person.Click("Print", "~/output.pdf");
    ASSERT_TRUE(person.WaitForWindow("Select a filename")) << person.Screenshot("FullResultsDiskByHand-no-chooser");
    const std::string target = Home() + "/usb/result.pdf";
    person.Key("ctrl+a");
    person.Type(target);
    // The first click may only close the list of names the field offers to
    // complete the typed one; the person clicks again while it stays.
    for (int click = 0; click < 3 && person.SeesWindow("Select a filename"); ++click) {
        person.Click("Select a filename", "Select");
        person.WaitUntilGone("Select a filename", 5s);
    }
    ASSERT_FALSE(person.SeesWindow("Select a filename")) << person.Screenshot("FullResultsDiskByHand-chooser-stays");
    // The dialog names a file in the home folder from "~".
    ASSERT_TRUE(person.Find("Print", "~/usb/result.pdf").Found())
        << person.Screenshot("FullResultsDiskByHand-file-not-taken");
    person.Screenshot("FullResultsDiskByHand-print-to-file");
    person.Click("Print", "Print");
    // Asked whether to replace the older print, the person answers Replace.
    ASSERT_TRUE(Eventually(QuestionShown)) << person.Screenshot("FullResultsDiskByHand-no-replace-question");
    person.Screenshot("FullResultsDiskByHand-print-replace");
    person.Key("Return");

    const wxString told = ShownMessage();
    person.Screenshot("FullResultsDiskByHand-print-to-file-told");
    EXPECT_EQ(told, "Not able to create file\n" + wxString::FromUTF8(target) + "\n" + std::strerror(ENOSPC));
    EXPECT_EQ(TitleOnScreen(), "Olvex");
    EXPECT_EQ(StatusText(), "Not able to create file") << "never what a good print says";
    person.Click(person.Where([]() -> wxWindow* {
        qorWriteFailureDialog* box = FailureBoxOnScreen();
        return box != nullptr ? box->FindWindow(wxID_OK) : nullptr;
    }));
    EXPECT_TRUE(Eventually([] { return MessageOnScreen().empty(); }))
        << person.Screenshot("FullResultsDiskByHand-print-message-stays");
    EXPECT_EQ(olvex::test::NamesIn(Home() + "/usb"), (std::vector<std::string>{"filler", "result.pdf"}))
        << "no cut print is left";
    EXPECT_TRUE(olvex::test::ReadFile(target) == kOlderPdf) << "the older print is kept";
    person.Click("Print Preview", "Close");
    EXPECT_TRUE(person.WaitUntilGone("Print Preview"));
}

// Files of the person's named as the program's staged copies of a file once
// were ("big.txt.staged-" and six letters or digits).
const char* const kLookAlikes[] = {"big.txt.staged-backup", "big.txt.staged-draft1", "big.txt.staged-v2_old"};

// Save Result onto the person's older file in a folder that also holds such
// files of theirs: the results replace the older file, and those files stay
// byte for byte.
OLVEX_BEFORE_START(SavedBesideLookAlikesByHand, TheirFilesStayWhole)
{
    for (int file = 0; file < 5; ++file)
        WriteTextFile(home + "/tree/file" + std::to_string(file) + ".txt", "a needle in a line\n");
    WriteTextFile(home + "/saves/big.txt", "an older result\n");
    for (const char* name : kLookAlikes)
        WriteTextFile(home + "/saves/" + name, std::string("the person's ") + name + "\n");
}

TEST(SavedBesideLookAlikesByHand, TheirFilesStayWhole)
{
    Person person;
    ASSERT_NO_FATAL_FAILURE(ShowTheNeedles(person, "SavedBesideLookAlikes"));
    const std::string target = Home() + "/saves/big.txt";
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, target, "SavedBesideLookAlikes"));
    // Asked whether to replace the older file, the person answers Replace.
    ASSERT_TRUE(Eventually(QuestionShown)) << person.Screenshot("SavedBesideLookAlikes-no-replace-question");
    person.Key("Return");
    EXPECT_TRUE(EventuallyHere([&] { return olvex::test::ReadFile(target).find("needle") != std::string::npos; }))
        << person.Screenshot("SavedBesideLookAlikes-not-saved");
    person.Screenshot("SavedBesideLookAlikes-saved");
    for (const char* name : kLookAlikes)
        EXPECT_EQ(olvex::test::ReadFile(Home() + "/saves/" + name), std::string("the person's ") + name + "\n")
            << name;
    EXPECT_EQ(olvex::test::NamesIn(Home() + "/saves"),
              (std::vector<std::string>{"big.txt", kLookAlikes[0], kLookAlikes[1], kLookAlikes[2]}));
}

}  // namespace
