/*
 * Feeds key events to a dialog with three buttons and checks whether a key clicks a button, asks
 * the dialog to close or is passed on. A subclass of the dialog under test records the outcome in
 * two members, which the tests read once the key has been handled. A table covers the key rules by
 * calling the hook directly, and a separate test sends Enter as a window event to show that the
 * hook is connected. The rest covers creation by class name and a screenshot.
 */
#include "util/qorDialog.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "tests/support/Screenshot.h"

namespace {

struct DialogDeleter {
    // A dialog is a top-level window, so Destroy leaves the deletion to idle time, after its
    // pending events have been handled.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

// A dialog with OK, Cancel and Apply buttons that records clicks and close
// requests (each close is vetoed, so the dialog stays for the next key).
class RecordingDialog : public qorDialog {
public:
    RecordingDialog() : qorDialog(nullptr, wxID_ANY, "Keys")
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(this, wxID_ANY, "Esc closes this dialog, Enter presses OK."), 0, wxALL, 10);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindowID id : {wxID_OK, wxID_CANCEL, wxID_APPLY})
            buttons->Add(new wxButton(this, id), 0, wxALL, 5);
        sizer->Add(buttons);
        SetSizerAndFit(sizer);
        // Handlers bound at run time are tried before the class's event tables, and this one does
        // not skip the event, so wxDialog's own button handling does not run and cannot hide the
        // dialog.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closes;
            event.Veto();
        });
    }

    // Sends a key through the dialog's char hook; true when it was consumed.
    bool Press(int key, bool shift = false, bool control = false, bool alt = false)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetShiftDown(shift);
        event.SetControlDown(control);
        event.SetAltDown(alt);
        event.SetEventObject(this);
        OnCharHook(event);
        // A new event starts out not skipped, so the key counts as consumed unless the hook calls
        // Skip.
        return !event.GetSkipped();
    }

    std::vector<int> clicks;
    int closes = 0;
};

struct KeyCase {
    const char* name;
    int key;
    bool shift, control, alt;
    wxWindowID escapeId, affirmativeId;
    // Zero leaves the buttons alone; any other ID must belong to a button of the dialog, because
    // the test calls straight through the FindWindow result.
    wxWindowID disabledButton, hiddenButton;
    bool consumed;
    std::vector<int> clicks;
    int closes;
};

TEST(qorDialog, EscAndEnterFollowTheDialogsButtons)
{
    // Shift does not stop Esc but does stop Enter, and an escape ID of wxID_APPLY asks for a close
    // instead of clicking Apply. A button counts only while it can be used: with Cancel disabled
    // or hidden Esc closes, and with OK disabled Enter passes on.
    const KeyCase cases[] = {
        {"Esc clicks Cancel", WXK_ESCAPE, false, false, false, wxID_ANY, wxID_OK, 0, 0, true, {wxID_CANCEL}, 0},
        {"Esc with Shift too", WXK_ESCAPE, true, false, false, wxID_ANY, wxID_OK, 0, 0, true, {wxID_CANCEL}, 0},
        {"Esc without a usable Cancel closes", WXK_ESCAPE, false, false, false, wxID_ANY, wxID_OK, wxID_CANCEL, 0,
         true, {}, 1},
        {"Esc with a hidden Cancel closes", WXK_ESCAPE, false, false, false, wxID_ANY, wxID_OK, 0, wxID_CANCEL, true,
         {}, 1},
        {"Esc naming a button closes", WXK_ESCAPE, false, false, false, wxID_APPLY, wxID_OK, 0, 0, true, {}, 1},
        {"Esc with wxID_NONE passes on", WXK_ESCAPE, false, false, false, wxID_NONE, wxID_OK, 0, 0, false, {}, 0},
        {"Enter clicks OK", WXK_RETURN, false, false, false, wxID_ANY, wxID_OK, 0, 0, true, {wxID_OK}, 0},
        {"Enter clicks the affirmative button", WXK_RETURN, false, false, false, wxID_ANY, wxID_APPLY, 0, 0, true,
         {wxID_APPLY}, 0},
        {"Shift+Enter passes on", WXK_RETURN, true, false, false, wxID_ANY, wxID_OK, 0, 0, false, {}, 0},
        {"Ctrl+Enter passes on", WXK_RETURN, false, true, false, wxID_ANY, wxID_OK, 0, 0, false, {}, 0},
        {"Alt+Enter passes on", WXK_RETURN, false, false, true, wxID_ANY, wxID_OK, 0, 0, false, {}, 0},
        {"Enter with a disabled OK passes on", WXK_RETURN, false, false, false, wxID_ANY, wxID_OK, wxID_OK, 0, false,
         {}, 0},
        {"Enter with no such button passes on", WXK_RETURN, false, false, false, wxID_ANY, wxID_HELP, 0, 0, false,
         {}, 0},
        {"another key passes on", 'a', false, false, false, wxID_ANY, wxID_OK, 0, 0, false, {}, 0},
    };
    for (const KeyCase& c : cases) {
        // A new dialog for each case lets clicks and closes start empty and keeps a disabled
        // button from carrying over.
        std::unique_ptr<RecordingDialog, DialogDeleter> dialog(new RecordingDialog);
        dialog->SetEscapeId(c.escapeId);
        dialog->SetAffirmativeId(c.affirmativeId);
        if (c.disabledButton != 0)
            dialog->FindWindow(c.disabledButton)->Disable();
        if (c.hiddenButton != 0)
            dialog->FindWindow(c.hiddenButton)->Hide();
        EXPECT_EQ(dialog->Press(c.key, c.shift, c.control, c.alt), c.consumed) << c.name;
        EXPECT_EQ(dialog->clicks, c.clicks) << c.name;
        EXPECT_EQ(dialog->closes, c.closes) << c.name;
    }
}

TEST(qorDialog, KeysReachItThroughTheToolkit)
{
    std::unique_ptr<RecordingDialog, DialogDeleter> dialog(new RecordingDialog);
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_RETURN;
    event.SetEventObject(dialog.get());
    // Goes through the event tables instead of calling OnCharHook, so it fails if the hook is not
    // connected.
    dialog->ProcessWindowEvent(event);
    EXPECT_EQ(dialog->clicks, std::vector<int>{wxID_OK});
}

TEST(qorDialog, CreatedByItsClassNameHasNoWindow)
{
    wxObject* object = wxCreateDynamicObject("qorDialog");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(wxDynamicCast(object, qorDialog), nullptr);
    // Only the default constructor has run, so there is no native window yet and a plain delete is
    // enough below.
    EXPECT_EQ(static_cast<wxWindow*>(wxDynamicCast(object, qorDialog))->GetHandle(), nullptr);
    delete object;
}

TEST(ScreenshotQorDialog, qorDialog)
{
    std::unique_ptr<RecordingDialog, DialogDeleter> dialog(new RecordingDialog);
    olvex::test::SaveScreenshot(dialog.get(), "qorDialog");
}

}  // namespace
