/*
 * Drives the shared dialogs through real wxWidgets windows and checks keys, button clicks, layout
 * and contents. Events are built by hand and sent straight to a window's handlers, so no test
 * enters a modal loop. RecordingDialog logs what the ovDialog base does with a key, while the
 * message box and the about box are checked through their own child windows, found by id or name.
 * DialogPtr owns each dialog that has a window. The last three tests store pictures and compare
 * nothing here.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/collpane.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "util/ProductVersion.h"
#include "dialogs/common/dlgAbout.h"
#include "dialogs/common/ovDialog.h"
#include "dialogs/common/ovMessageDialog.h"
#include "tests/support/Screenshot.h"

namespace {

struct DialogDeleter {
    // wxWidgets wants top-level windows destroyed rather than deleted: Destroy puts off the
    // deletion until pending events have been handled, so none of them reaches a dead object.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
template <class T>
using DialogPtr = std::unique_ptr<T, DialogDeleter>;

// A dialog of the base with OK, Cancel and Apply that records clicks and
// close requests (each close is vetoed, so the dialog stays for the next key).
class RecordingDialog : public ovDialog {
public:
    RecordingDialog()
    {
        Create(nullptr, wxID_ANY, "Keys");
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindowID id : {wxID_OK, wxID_CANCEL, wxID_APPLY})
            buttons->Add(new wxButton(this, id), 0, wxALL, 5);
        SetSizerAndFit(buttons);
        // Handlers added with Bind run before those of the event tables, and this one does not
        // skip the event, so the standard handling of OK and Cancel does not close the dialog.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closes;
            event.Veto();
        });
    }

    // Sends a key as the toolkit does; true when it was consumed.
    bool Press(wxEventType type, int key, bool shift)
    {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.SetShiftDown(shift);
        event.SetEventObject(this);
        // A handler that skips lets the key pass on, so the key counts as consumed only when it
        // was processed and not left skipped.
        return ProcessWindowEvent(event) && !event.GetSkipped();
    }

    std::vector<int> clicks;
    int closes = 0;
};

TEST(ovDialog, EscapeAndEnterFollowTheDialogRulesOnBothKeyEvents)
{
    struct Case {
        const char* name;
        int key;
        bool shift;
        wxWindowID escapeId;
        // Id of a button to disable before the key is sent; 0 leaves them all enabled.
        wxWindowID disabled;
        bool consumed;
        std::vector<int> clicks;
        int closes;
    };
    // In these cases Cancel is clicked only under wxID_ANY. Naming wxID_APPLY does not click Apply
    // but sends one close request, and a disabled Cancel leads to the same request. Enter has no
    // such fallback: with OK disabled the key goes unused.
    const Case cases[] = {
        {"Escape clicks Cancel", WXK_ESCAPE, false, wxID_ANY, 0, true, {wxID_CANCEL}, 0},
        {"Shift+Escape too", WXK_ESCAPE, true, wxID_ANY, 0, true, {wxID_CANCEL}, 0},
        {"Escape with a disabled Cancel asks to close", WXK_ESCAPE, false, wxID_ANY, wxID_CANCEL, true, {}, 1},
        {"Escape naming a button asks to close", WXK_ESCAPE, false, wxID_APPLY, 0, true, {}, 1},
        {"Escape with wxID_NONE passes on", WXK_ESCAPE, false, wxID_NONE, 0, false, {}, 0},
        {"Enter clicks OK", WXK_RETURN, false, wxID_ANY, 0, true, {wxID_OK}, 0},
        {"Shift+Enter passes on", WXK_RETURN, true, wxID_ANY, 0, false, {}, 0},
        {"Enter with a disabled OK passes on", WXK_RETURN, false, wxID_ANY, wxID_OK, false, {}, 0},
        {"another key passes on", 'x', false, wxID_ANY, 0, false, {}, 0},
    };
    for (wxEventType type : {wxEVT_CHAR_HOOK, wxEVT_KEY_DOWN}) {
        for (const Case& c : cases) {
            // Clicks and closes add up over a dialog's life, so each case needs a new one.
            DialogPtr<RecordingDialog> dialog(new RecordingDialog);
            dialog->SetEscapeId(c.escapeId);
            if (c.disabled != 0)
                dialog->FindWindow(c.disabled)->Disable();
            const bool keyDown = type == wxEVT_KEY_DOWN;
            EXPECT_EQ(dialog->Press(type, c.key, c.shift), c.consumed) << c.name << (keyDown ? " (key down)" : "");
            EXPECT_EQ(dialog->clicks, c.clicks) << c.name;
            EXPECT_EQ(dialog->closes, c.closes) << c.name;
        }
    }
}

TEST(ovDialog, EqualizeButtonSizesSkipsWhatIsNoButton)
{
    DialogPtr<RecordingDialog> dialog(new RecordingDialog);
    auto* label = new wxStaticText(dialog.get(), 7777, "not a button");
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    ok->SetSize(10, 40, 60, 20);
    cancel->SetSize(80, 70, 90, 30);
    label->SetSize(0, 0, 200, 50);
    // 7777 is a label and 4242 belongs to no window; neither may keep the two real buttons from
    // being equalized.
    dialog->SetEqualizedButtons({wxID_OK, 7777, 4242, wxID_CANCEL}, wxID_CANCEL);
    dialog->EqualizeButtonSizes();
    // OK keeps its x of 10 but takes y 70 and 90x30 from Cancel, while its minimum stays at the
    // earlier 60x20. The label's 200x50 has no say in the common size.
    EXPECT_EQ(ok->GetRect(), wxRect(10, 70, 90, 30));
    EXPECT_EQ(cancel->GetRect(), wxRect(80, 70, 90, 30));
    EXPECT_EQ(ok->GetMinSize(), wxSize(60, 20));
    EXPECT_EQ(label->GetSize(), wxSize(200, 50));
}

TEST(ovDialog, CreatedByClassNameWithoutAWindow)
{
    // wxCreateDynamicObject uses the default constructor, which must leave the native window to a
    // later Create call. With no window there is nothing to Destroy, so a plain delete ends the
    // object.
    for (const char* name : {"ovDialog", "dlgAbout", "ovMessageDialog"}) {
        wxObject* object = wxCreateDynamicObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(static_cast<wxWindow*>(dynamic_cast<wxDialog*>(object))->GetHandle(), nullptr) << name;
        delete object;
    }
}

// Sends the command event that a press of the button would send. It starts at the button and
// climbs to the dialog, as command events do. A missing button ends only this helper with a
// failure; the calling test runs on.
void Click(wxDialog* dialog, wxWindowID id)
{
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

TEST(ovMessageDialog, ReturnsTheButtonAndTheCheckBox)
{
    struct Case {
        wxWindowID button;
        bool tick;
        int result;
    };
    for (const Case& c : {Case{ID_MESSAGE_DIALOG_OK, true, wxID_OK}, Case{ID_MESSAGE_DIALOG_OK, false, wxID_OK},
                          Case{ID_MESSAGE_DIALOG_CANCEL, true, wxID_CANCEL}}) {
        DialogPtr<ovMessageDialog> box(new ovMessageDialog(nullptr, 10854, "Queued.", "Olvex", wxDefaultPosition,
                                                           wxSize(400, 300)));
        // Show instead of ShowModal keeps the test from blocking; the button must still set the
        // return code and hide the box.
        box->Show();
        EXPECT_FALSE(box->IsChecked());
        dynamic_cast<wxCheckBox*>(box->FindWindow(ID_MESSAGE_DIALOG_CHECK))->SetValue(c.tick);
        Click(box.get(), c.button);
        EXPECT_EQ(box->GetReturnCode(), c.result);
        EXPECT_FALSE(box->IsShown());
        // The tick can still be read once the box is hidden, and Cancel does not reset it.
        EXPECT_EQ(box->IsChecked(), c.tick);
    }
}

TEST(ovMessageDialog, SizedToItsContentsWithTheMessageUnchanged)
{
    DialogPtr<ovMessageDialog> box(new ovMessageDialog(nullptr, 10854, "First line\nsecond & last", "Olvex",
                                                       wxDefaultPosition, wxSize(400, 300)));
    // The 400x300 passed in gives way to the size that the contents need.
    EXPECT_EQ(box->GetSize(), box->GetMinSize());
    EXPECT_NE(box->GetSize(), wxSize(400, 300));
    auto* text = dynamic_cast<wxStaticText*>(box->FindWindow("staticText"));
    ASSERT_NE(text, nullptr);
    // GetLabelText drops mnemonic marks, so the '&' shows up only when the label holds it doubled.
    EXPECT_EQ(text->GetLabelText(), "First line\nsecond & last");
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(box->FindWindow(ID_MESSAGE_DIALOG_CHECK))->GetLabel(),
              "Do not show this message again");
    auto* picture = dynamic_cast<wxStaticBitmap*>(box->FindWindow("staticBitmap"));
    EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(34, 34));

    DialogPtr<ovMessageDialog> empty(new ovMessageDialog);
    empty->Create(nullptr, wxID_ANY, "Olvex");
    EXPECT_EQ(dynamic_cast<wxStaticText*>(empty->FindWindow("staticText"))->GetLabel(), "");
}

TEST(dlgAbout, VersionBlockIconsAndCollapsedCredits)
{
    DialogPtr<dlgAbout> about(new dlgAbout(nullptr, ID_ABOUT_DIALOG, "About..."));
    const wxString version = about->GetVersionControl()->GetValue();
    EXPECT_TRUE(version.StartsWith(wxString("Olvex Professional (x86)\nVersion: ") + OV_PRODUCT_VERSION + "\nCreated: "))
        << version;
    EXPECT_FALSE(version.Contains("%s"));
    EXPECT_EQ(dlgAbout::GetBitmapResource("../resource/images/ov.xpm").GetSize(), wxSize(48, 48));
    EXPECT_FALSE(dlgAbout::GetBitmapResource("other.xpm").IsOk());
    ASSERT_EQ(about->GetIcons().GetIconCount(), 1u);
    EXPECT_EQ(about->GetIcons().GetIconByIndex(0).GetSize(), wxSize(16, 16));

    auto* pane = dynamic_cast<wxCollapsiblePane*>(about->FindWindow(ID_ABOUT_LICENSED_SOFTWARE));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsCollapsed());
    std::vector<wxString> projects;
    std::vector<int> links;
    // GetChildren lists windows in creation order, so both lists check order as well as contents;
    // that is why 10010 can stand before 10009.
    for (wxWindow* child : pane->GetPane()->GetChildren()) {
        if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(child)) {
            links.push_back(link->GetId());
            EXPECT_TRUE(link->GetURL().StartsWith("https://")) << link->GetURL();
        } else if (child->GetId() == wxID_STATIC) {
            projects.push_back(child->GetLabel());
        }
    }
    EXPECT_EQ(projects, (std::vector<wxString>{"Olvex uses software from the following projects:", "wxWidgets",
                                               "cURL", "libssh2", "OpenSSL"}));
    EXPECT_EQ(links, (std::vector<int>{10005, 10006, 10007, 10008, 10010, 10009, 10004, 10095}));
    EXPECT_EQ(dynamic_cast<wxHyperlinkCtrl*>(about->FindWindow(ID_ABOUT_MAIL))->GetURL(),
              "mailto:support@olvex.example");
}

TEST(dlgAbout, AnsweresEscapeByClosing)
{
    DialogPtr<dlgAbout> about(new dlgAbout(nullptr, ID_ABOUT_DIALOG, "About..."));
    int closes = 0;
    about->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closes;
        event.Veto();
    });
    for (int key : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(about.get());
        about->ProcessWindowEvent(event);
    }
    // No Cancel button: Escape asks to close; no OK button: Enter passes on.
    EXPECT_EQ(closes, 1);
}

TEST(dlgAbout, TranslatedVersionFormatIsFilledInOrder)
{
    EXPECT_EQ(dlgAbout::FillVersionBlock("Edition %s, v%s (%s)", "(x86)", "1.2.3.4", "Jan  1 2030, 10:00:00"),
              "Edition (x86), v1.2.3.4 (Jan  1 2030, 10:00:00)");
    // A stray or extra directive stays text and cannot read past the three values.
    EXPECT_EQ(dlgAbout::FillVersionBlock("%d%% %s %s %s %s", "a", "b", "c"), "%d%% a b c %s");
}

TEST(ScreenshotCommonDialogs, ovMessageDialog)
{
    DialogPtr<ovMessageDialog> box(new ovMessageDialog(
        nullptr, 10854, "The files were handed to the shredder's queue.\nOpen the shredder to remove them for good.",
        "Olvex", wxDefaultPosition, wxSize(400, 300)));
    olvex::test::SaveScreenshot(box.get(), "ovMessageDialog");
}

TEST(ScreenshotCommonDialogs, dlgAbout)
{
    DialogPtr<dlgAbout> about(new dlgAbout(nullptr, ID_ABOUT_DIALOG, "About..."));
    olvex::test::SaveScreenshot(about.get(), "dlgAbout");
}

TEST(ScreenshotCommonDialogs, dlgAboutCredits)
{
    DialogPtr<dlgAbout> about(new dlgAbout(nullptr, ID_ABOUT_DIALOG, "About..."));
    auto* pane = dynamic_cast<wxCollapsiblePane*>(about->FindWindow(ID_ABOUT_LICENSED_SOFTWARE));
    pane->Expand();
    // Fit has to follow Expand, or the dialog would be measured with the credits still folded.
    about->Fit();
    olvex::test::SaveScreenshot(about.get(), "dlgAboutCredits");
}

}  // namespace
