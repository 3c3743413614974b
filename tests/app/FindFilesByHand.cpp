#include "tests/app/FindFilesByHand.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include "QORThemes/wx/qorcombobox.h"
#include "QORThemes/wx/qortextctrl.h"
#include "app/frame/main.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "search/SearchResultDataStore.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "util/qorWriteFailureDialog.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"

namespace olvex::test {

FWSetup* FindFilesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFWSetup();
}

ovFWOutput* FindFilesOutput()
{
    return MainFrame()->GetOutputSetup()->GetFindFilesOutput();
}

void Search(Person& person, const wxString& mode, const std::string& what, const std::string& folder)
{
    ASSERT_TRUE(Eventually([] { return FindFilesPanel()->IsShownOnScreen(); }));
    person.Click("Olvex", mode);
    person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), what);
    person.Click(person.Where([] { return FindFilesPanel()->GetFindWhereBox(); }));
    person.Type(folder);
    person.Key("Return");
    ASSERT_TRUE(Eventually([] { return FindFilesPanel()->GetSearchLocationList().GetPaths().size() == 1; }))
        << person.Screenshot("Search-no-path");
    person.Click("Olvex", "Start");
    ASSERT_TRUE(Eventually(
        [] { return FindFilesPanel()->IsIdle() && FindFilesPanel()->IsSearchDone() && !MainFrame()->IsSearchRunning(); },
        240s))
        << person.Screenshot("Search-not-ended");
}

void WriteNeedleTree(const std::string& home, int files, int lines, const std::string& tail)
{
    for (int file = 0; file < files; ++file) {
        std::string content;
        for (int line = 0; line < lines; ++line)
            content += "needle " + std::to_string(file) + ":" + std::to_string(line) + tail + "\n";
        WriteTextFile(home + "/tree/file" + std::to_string(file) + ".txt", content);
    }
}

void ShowTheNeedles(Person& person, const std::string& shots)
{
    Search(person, "File contents", "needle", Home() + "/tree");
    person.Click("Olvex", "Results 1");
    ASSERT_TRUE(person.Find("Olvex", "Summary").Found()) << person.Screenshot(shots + "-no-rows");
}

void SaveResultAs(Person& person, const std::string& target, const std::string& shots)
{
    person.ChooseMenu({"File", "Save Result"});
    ASSERT_TRUE(person.WaitForWindow("Save As")) << person.Screenshot(shots + "-no-save-dialog");
    // The name field offers "Output.txt": once it shows it, all of it is
    // typed over.
    const Spot name = person.Find("Save As", "Output.txt");
    ASSERT_TRUE(name.Found()) << person.Screenshot(shots + "-no-offered-name");
    person.TypeInto(name, target);
    // The desktop may offer the name in a list of completions, which takes
    // the first Return: the person presses it again while the box still
    // stands without a question.
    for (int press = 0; press < 3; ++press) {
        person.Key("Return");
        if (EventuallyHere([&] { return OnMain<bool>(QuestionShown) || !person.SeesWindow("Save As"); }, 3s))
            return;
    }
    ADD_FAILURE() << "the Save As box took no name: " << person.Screenshot(shots + "-name-not-taken");
}

bool QuestionShown()
{
    bool shown = false;
    GList* all = gtk_window_list_toplevels();
    for (GList* entry = all; entry != nullptr; entry = entry->next)
        shown = shown || (GTK_IS_MESSAGE_DIALOG(entry->data) && gtk_widget_get_mapped(GTK_WIDGET(entry->data)));
    g_list_free(all);
    return shown;
}

wxString StatusText()
{
    return OnMain<wxString>([] { return MainFrame()->GetStatusBar()->GetStatusText(0); });
}

bool ResultsSaving()
{
    return MainFrame()->GetResultStore(0)->IsSaving();
}

// The box that tells of a file not written, while one is shown. Main thread
// only.
qorWriteFailureDialog* FailureBoxOnScreen()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* box = dynamic_cast<qorWriteFailureDialog*>(window); box != nullptr && box->IsShownOnScreen())
            return box;
    return nullptr;
}

// The text of the box that tells of a file not written, each line whole;
// empty while none is shown. Main thread only.
wxString MessageOnScreen()
{
    const qorWriteFailureDialog* box = FailureBoxOnScreen();
    return box != nullptr ? box->GetMessage() : wxString();
}

// The title that box shows in its title bar.
wxString TitleOnScreen()
{
    return OnMain<wxString>([] {
        const qorWriteFailureDialog* box = FailureBoxOnScreen();
        return box != nullptr ? wxString::FromUTF8(gtk_window_get_title(GTK_WINDOW(box->GetHandle()))) : wxString();
    });
}

// The message box's text once one is shown; empty when none comes.
wxString ShownMessage()
{
    wxString text;
    Eventually([&] { return !(text = MessageOnScreen()).empty(); }, 30s);
    return text;
}

}  // namespace olvex::test
