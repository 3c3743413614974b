/*
 * Drives the option dialogs through their real controls and checks what reaches the settings on OK
 * and on Cancel. RunModal shows a dialog, waits until its modal loop runs, lets the test act on
 * the controls and then clicks the closing button. ScriptedModals answers the message boxes, and
 * on request the nested NewFavorite dialog, which would otherwise wait for a user. Controls are
 * found by their numeric window ids, so changing an id in a dialog means changing it here too. The
 * last test saves a picture of each of the five dialogs.
 */
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "dialogs/EncodingDialog.h"
#include "dialogs/FileSearchFiltersDialog.h"
#include "dialogs/FWFavorites.h"
#include "dialogs/NewFavorite.h"
#include "dialogs/dlgSetFilters.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/Screenshot.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

using olvex::test::TestSettings;

// Clicks a button of the dialog the way the user would: the click starts at
// the button and travels up to the dialog.
void Click(wxWindow* dialog, wxWindowID id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    // The event is handled before this call returns, so a test can check the result on the next
    // line. It goes straight to the handlers, without regard to whether the button is enabled.
    button->GetEventHandler()->ProcessEvent(click);
}

// Shows the dialog modally; once it runs, `act` works on it and `buttonId`
// is clicked. The result of ShowModal.
int RunModal(wxDialog& dialog, const std::function<void()>& act, wxWindowID buttonId)
{
    // A timer, not an idle call: it fires once the modal loop runs.
    class Step : public wxTimer {
    public:
        // Keeps references to the dialog and to act. Both outlive the timer, because RunModal does
        // not return before ShowModal does.
        Step(wxDialog& dialog, const std::function<void()>& act, wxWindowID buttonId)
            : m_dialog(dialog), m_act(act), m_buttonId(buttonId)
        {
        }
        void Notify() override
        {
            // The timer may fire before the dialog is modal. It then arms itself for another 10
            // ms, because a closing click needs a running modal loop to end.
            if (!m_dialog.IsModal()) {
                Start(10, wxTIMER_ONE_SHOT);
                return;
            }
            m_act();
            // The button must close the dialog, because the timer does not fire again and
            // ShowModal would go on waiting. Tests of a refused OK therefore click OK inside act
            // and pass wxID_CANCEL here.
            Click(&m_dialog, m_buttonId);
        }

    private:
        wxDialog& m_dialog;
        const std::function<void()>& m_act;
        wxWindowID m_buttonId;
    } step(dialog, act, buttonId);
    // Started before ShowModal, which blocks until the dialog is closed.
    step.Start(10, wxTIMER_ONE_SHOT);
    return dialog.ShowModal();
}

// Replaces the whole text of the field. SetValue, unlike ChangeValue, sends the text event, so the
// dialog reacts as it does to typing.
void Type(wxWindow* dialog, wxWindowID id, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(field, nullptr) << id;
    field->SetValue(text);
}

// Columns count from 0. In the filter list they hold description and masks, in the favorites list
// title and contents.
wxString Cell(wxWindow* dialog, wxWindowID listId, long row, int column)
{
    return dynamic_cast<wxListCtrl*>(dialog->FindWindow(listId))->GetItemText(row, column);
}

// Sends the selection event without selecting the row in the control itself, so what follows is
// the dialog's reaction to the event and its index.
void SelectListRow(wxWindow* dialog, wxWindowID listId, long row)
{
    wxWindow* list = dialog->FindWindow(listId);
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, listId);
    selected.SetEventObject(list);
    selected.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(selected);
}

// Answers the message boxes and the "New Favorite" dialog without showing them.
class ScriptedModals : public wxModalDialogHook {
public:
    // wxWidgets consults registered hooks whenever a dialog is about to be shown modally, so the
    // hook works for as long as this object lives.
    ScriptedModals() { Register(); }
    ~ScriptedModals() override { Unregister(); }

    // Any result other than wxID_NONE becomes the result of ShowModal, and the dialog is not
    // shown.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.Add(box->GetMessage());
            return wxID_OK;
        }
        // With no callback set, NewFavorite is shown like any other dialog, which a test needs
        // when it runs that dialog itself.
        if (dynamic_cast<NewFavorite*>(dialog) != nullptr && newFavorite) {
            newFavorite(dialog);
            return newFavoriteAnswer;
        }
        // Lets the dialog appear as usual. The dialogs given to RunModal take this way.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

    // Texts of the message boxes in the order they came up. Comparing the whole array also proves
    // that no further box appeared.
    wxArrayString messages;
    std::function<void(wxDialog*)> newFavorite;
    // What ShowModal of the nested dialog returns once the callback has filled it in.
    int newFavoriteAnswer = wxID_OK;
};

// Google Test builds a new fixture for each test, so recorded messages and scripted answers do not
// carry over.
class OptionDialogsTest : public ::testing::Test {
protected:
    TestSettings settings;
    ScriptedModals modals;
};

TEST_F(OptionDialogsTest, ExplorerFiltersOkRebuildsTheTextCancelKeepsIt)
{
    const wxString text = "Text files (*.txt)|*.txt|All (*.*)|*.*";
    // A marker value that tells a write by the dialog apart from a setting it left alone.
    settings->SetExplorerFilter("unchanged");
    {
        dlgSetFilters dialog(nullptr, text);
        EXPECT_EQ(dialog.GetId(), 10597);
        EXPECT_EQ(dynamic_cast<wxListCtrl*>(dialog.FindWindow(10598))->GetItemCount(), 2);
        EXPECT_EQ(RunModal(dialog, [] {}, wxID_OK), wxID_OK);
        EXPECT_EQ(dialog.GetFilterText(), text);
        EXPECT_EQ(settings->GetExplorerFilter(), text);
    }
    settings->SetExplorerFilter("unchanged");
    dlgSetFilters dialog(nullptr, text);
    // Button 10000 is the one that adds a row in the next test. Clicking it first gives Cancel
    // something to discard.
    EXPECT_EQ(RunModal(dialog, [&dialog] { Click(&dialog, 10000); }, wxID_CANCEL), wxID_CANCEL);
    EXPECT_EQ(settings->GetExplorerFilter(), "unchanged");
}

TEST_F(OptionDialogsTest, ExplorerFilterRowsAreEditedLiveAndRefuseTheSeparator)
{
    dlgSetFilters dialog(nullptr, "Text files (*.txt)|*.txt");
    // Texts typed with no row chosen become the new row.
    Type(&dialog, 10600, "Code");
    Type(&dialog, 10603, "*.c;*.h");
    Click(&dialog, 10000);
    // One row was parsed from the text, so the new row gets index 1 and becomes the current one.
    EXPECT_EQ(dialog.GetCurrentRow(), 1);
    EXPECT_EQ(Cell(&dialog, 10598, 1, 0), "Code");
    EXPECT_EQ(Cell(&dialog, 10598, 1, 1), "*.c;*.h");

    // Choosing a row loads it into the fields, with the masks in parentheses left off the
    // description.
    SelectListRow(&dialog, 10598, 0);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10600))->GetValue(), "Text files");
    // "|" separates the parts of the stored text, so it is taken out of the typed text, and the
    // list cell follows at once.
    Type(&dialog, 10600, "Text|notes");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10600))->GetValue(), "Textnotes");
    EXPECT_EQ(Cell(&dialog, 10598, 0, 0), "Textnotes");

    // Two clicks remove the two rows and leave no current row. Text typed after that has no row to
    // go to and does not create one, so OK stores an empty filter.
    Click(&dialog, 10602);
    Click(&dialog, 10602);
    EXPECT_EQ(dialog.GetCurrentRow(), -1);
    Type(&dialog, 10600, "nowhere");
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(dialog.FindWindow(10598))->GetItemCount(), 0);
    EXPECT_EQ(RunModal(dialog, [] {}, wxID_OK), wxID_OK);
    EXPECT_EQ(settings->GetExplorerFilter(), "");
}

TEST_F(OptionDialogsTest, EncodingDialogWritesTheChosenLineOnOkOnly)
{
    {
        EncodingDialog dialog(nullptr);
        auto* list = dynamic_cast<wxComboBox*>(dialog.FindWindow(10967));
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(dialog.FindWindow(10966))->GetValue());
        EXPECT_FALSE(list->IsEnabled());
        // The list shows the default encoding although nothing has been chosen, and Cancel leaves
        // the stored -1 in place.
        EXPECT_EQ(FindEncodingInLabel(list->GetValue()), GetDefaultEncoding());
        EXPECT_EQ(RunModal(dialog, [] {}, wxID_CANCEL), wxID_CANCEL);
        EXPECT_EQ(settings->GetFWFileEncoding(), -1);
    }
    {
        // OK without any change still writes: the box stays off, and the encoding shown in the
        // disabled list replaces -1.
        EncodingDialog dialog(nullptr);
        EXPECT_EQ(RunModal(dialog, [] {}, wxID_OK), wxID_OK);
        EXPECT_FALSE(settings->GetFWUseEncoding());
        EXPECT_EQ(settings->GetFWFileEncoding(), GetDefaultEncoding());
    }
    settings->SetFWFileEncoding(3);
    EncodingDialog dialog(nullptr);
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10966));
    EXPECT_EQ(RunModal(
                  dialog,
                  [box] {
                      // SetValue on a check box sends no event, so the event is sent by hand. The
                      // control's state and the event's value are set to agree.
                      box->SetValue(true);
                      wxCommandEvent ticked(wxEVT_CHECKBOX, 10966);
                      ticked.SetInt(1);
                      box->GetEventHandler()->ProcessEvent(ticked);
                  },
                  wxID_OK),
              wxID_OK);
    // Closing the modal loop does not destroy a dialog that lives on the stack, so its controls
    // can still be asked.
    EXPECT_TRUE(dialog.FindWindow(10967)->IsEnabled());
    EXPECT_TRUE(settings->GetFWUseEncoding());
    // Ticking the box enables the list but chooses no line, so the 3 stored beforehand becomes 2
    // on OK.
    EXPECT_EQ(settings->GetFWFileEncoding(), 2) << "no line was chosen";
}

TEST_F(OptionDialogsTest, FavoritesStoreTheEditedTitleOnlyOnOk)
{
    // Two contents but one title, so the second favorite has none.
    settings->SetFindFavorites(wxSplit("a,b", ','));
    settings->SetFindFavoritesTitles(wxSplit("T", ','));
    {
        FWFavorites dialog(nullptr);
        EXPECT_EQ(RunModal(dialog, [] {}, wxID_OK), wxID_OK);
        // OK pads the titles to the number of contents. The missing title is stored as an empty
        // string, not as the placeholder shown in the list.
        EXPECT_EQ(settings->GetFindFavoritesTitles(), wxSplit("T,", ','));
    }
    {
        FWFavorites dialog(nullptr);
        EXPECT_EQ(RunModal(
                      dialog,
                      [&dialog] {
                          EXPECT_EQ(Cell(&dialog, 10157, 1, 0), "(no title)");
                          // Choosing the row is enough to turn the placeholder into its stored
                          // title, as the check after OK shows.
                          SelectListRow(&dialog, 10157, 1);
                      },
                      wxID_OK),
                  wxID_OK);
        EXPECT_EQ(settings->GetFindFavoritesTitles(), wxSplit("T,(no title)", ','));
    }
    FWFavorites dialog(nullptr);
    EXPECT_EQ(RunModal(
                  dialog,
                  [&dialog] {
                      // The first two clicks bring "b" to row 0. Two clicks on 10163, one for each
                      // favorite, then leave that button disabled. All of this stays in the
                      // dialog, so Cancel keeps "a,b" in the settings.
                      Click(&dialog, 10161);
                      Click(&dialog, 10162);
                      EXPECT_EQ(Cell(&dialog, 10157, 0, 1), "b");
                      Click(&dialog, 10163);
                      Click(&dialog, 10163);
                      EXPECT_FALSE(dialog.FindWindow(10163)->IsEnabled());
                  },
                  wxID_CANCEL),
              wxID_CANCEL);
    EXPECT_EQ(settings->GetFindFavorites(), wxSplit("a,b", ','));
}

TEST_F(OptionDialogsTest, NewFavoriteNeedsContentsButNoTitle)
{
    // Runs in place of the nested dialog's modal loop and fills in the contents but no title. The
    // hook then answers wxID_OK.
    modals.newFavorite = [](wxDialog* dialog) {
        Type(dialog, 10166, "needle");
        EXPECT_EQ(dialog->GetId(), 10153);
    };
    FWFavorites editor(nullptr);
    EXPECT_EQ(RunModal(
                  editor,
                  [&editor] {
                      // With no favorites the list is disabled. Adding one enables button 10163
                      // and makes the new row current.
                      EXPECT_FALSE(editor.FindWindow(10157)->IsEnabled());
                      Click(&editor, 10160);
                      EXPECT_TRUE(editor.FindWindow(10163)->IsEnabled());
                      EXPECT_EQ(editor.GetCurrentRow(), 0);
                      EXPECT_EQ(Cell(&editor, 10157, 0, 0), "(no title)");
                  },
                  wxID_OK),
              wxID_OK);
    EXPECT_EQ(settings->GetFindFavorites(), wxSplit("needle", ','));

    // Without the callback the hook lets NewFavorite through, so RunModal can show it.
    modals.newFavorite = nullptr;
    NewFavorite dialog(nullptr, wxID_ANY);
    EXPECT_EQ(RunModal(
                  dialog,
                  [this, &dialog] {
                      Type(&dialog, 10165, "title only");
                      // OK with empty contents brings up one message and leaves the dialog open.
                      // The Cancel given to RunModal is what ends it.
                      Click(&dialog, wxID_OK);
                      EXPECT_TRUE(dialog.IsModal()) << "stays open";
                      EXPECT_EQ(modals.messages, wxArrayString(1, "Favorite's contents cannot be empty"));
                  },
                  wxID_CANCEL),
              wxID_CANCEL);
}

TEST_F(OptionDialogsTest, FileFiltersWriteEveryKeyOnAnOkThatPasses)
{
    // A stored date that cannot be read is shown as today's date.
    settings->SetFWMaxDtpBeginValue("not a date");
    {
        FileSearchFiltersDialog dialog(nullptr);
        EXPECT_EQ(dynamic_cast<wxDatePickerCtrl*>(dialog.FindWindow(10005))->GetValue(), wxDateTime::Today());
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(10042))->GetValue());
        EXPECT_FALSE(dialog.FindWindow(10040)->IsEnabled());
        auto* kind = dynamic_cast<wxComboBox*>(dialog.FindWindow(10040));
        EXPECT_EQ(kind->GetValue(), "Date Modified") << "the box is never blank";
        EXPECT_EQ(kind->GetCount(), 3u);
        EXPECT_EQ(RunModal(dialog, [] {}, wxID_CANCEL), wxID_CANCEL);
        // Cancel leaves the starting value of 120, which the OK further down turns into -1.
        EXPECT_EQ(settings->GetFWDateSelCriteria(), 120);
    }
    FileSearchFiltersDialog dialog(nullptr);
    EXPECT_EQ(RunModal(
                  dialog,
                  [&dialog] {
                      auto* size = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10045));
                      size->SetValue(true);
                      wxCommandEvent ticked(wxEVT_CHECKBOX, 10045);
                      ticked.SetInt(1);
                      size->GetEventHandler()->ProcessEvent(ticked);
                      EXPECT_TRUE(dialog.FindWindow(10047)->IsEnabled());
                      // Index 1 is KB, as the stored unit shows. It is chosen before the size is
                      // typed because a decimal point is accepted in KB but not in bytes.
                      dynamic_cast<wxComboBox*>(dialog.FindWindow(10049))->SetSelection(1);
                      Type(&dialog, 10048, "12.5");
                      // A valid "12" goes in first, so the refused "12.5" can be seen to leave the
                      // earlier text standing.
                      Type(&dialog, 10003, "12");
                      Type(&dialog, 10003, "12.5");
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10003))->GetValue(), "12")
                          << "no point in bytes";
                  },
                  wxID_OK),
              wxID_OK);
    EXPECT_EQ(settings->GetFWDateSelCriteria(), -1);
    EXPECT_EQ(settings->GetFWDateChkCriteria(), 1);
    // The unreadable date is replaced in the settings by the one the dialog showed.
    EXPECT_EQ(settings->GetFWMaxDtpBeginValue(), FormatIsoDate(wxDateTime::Today()));
    EXPECT_TRUE(settings->GetFWSizeFilterCheck());
    EXPECT_EQ(settings->GetFWMinFileValue(), "12.5");
    EXPECT_EQ(settings->GetFWMinFileType(), "KB");
    EXPECT_EQ(settings->GetFWMaxFileType(), "B");
}

TEST_F(OptionDialogsTest, FileFiltersRefuseABeginAfterTheEnd)
{
    // The begin date is one day after the end date, so OK has to refuse.
    settings->SetFWMinDtpBeginValue("2024-01-02");
    settings->SetFWMaxDtpBeginValue("2024-01-01");
    FileSearchFiltersDialog dialog(nullptr);
    EXPECT_EQ(RunModal(
                  dialog,
                  [this, &dialog] {
                      Click(&dialog, wxID_OK);
                      EXPECT_TRUE(dialog.IsModal()) << "stays open";
                      EXPECT_EQ(modals.messages, wxArrayString(1, "Begin date should be smaller than End date."));
                  },
                  wxID_CANCEL),
              wxID_CANCEL);
    EXPECT_EQ(settings->GetFWMinDtpBeginValue(), "2024-01-02");
    // The accepted OK in the test above writes 1 here, so a remaining 120 shows that the refused
    // one stopped before writing.
    EXPECT_EQ(settings->GetFWDateChkCriteria(), 120) << "nothing written";
}

// Shows a dialog modelessly long enough for its picture.
void Picture(wxDialog& dialog, const wxString& name)
{
    // Show returns at once, while ShowModal would block before the picture could be taken.
    dialog.Show();
    olvex::test::SaveScreenshot(&dialog, name);
    dialog.Hide();
}

TEST(ScreenshotOptionDialogs, OptionDialogs)
{
    // Set up before the dialogs, which take their values from the settings. There are two
    // favorites but one title, so the picture includes a favorite without a title.
    TestSettings settings;
    settings->SetFindFavorites(wxSplit("invoice,report \\d+", ','));
    settings->SetFindFavoritesTitles(wxSplit("Bills", ','));
    dlgSetFilters filters(nullptr, "Text files (*.txt)|*.txt|All (*.*)|*.*");
    Picture(filters, "dlgSetFilters");
    EncodingDialog encoding(nullptr);
    Picture(encoding, "EncodingDialog");
    FileSearchFiltersDialog fileFilters(nullptr);
    Picture(fileFilters, "FileSearchFiltersDialog");
    FWFavorites favorites(nullptr);
    // Sent before the dialog is shown, so what it sets up is in the picture.
    favorites.InitDialog();
    Picture(favorites, "FWFavorites");
    NewFavorite newFavorite(nullptr, wxID_ANY);
    Picture(newFavorite, "NewFavorite");
}

}  // namespace
