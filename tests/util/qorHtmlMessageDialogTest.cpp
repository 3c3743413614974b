/*
 * Shows an HTML page from a temporary folder in the dialog and saves a screenshot, then checks
 * that the class can be created by name. The page window may or may not be a web engine, and only
 * with one does the test wait for the page to load.
 */
#include "util/qorHtmlMessageDialog.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/webview.h>

#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

struct DialogDeleter {
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

TEST(ScreenshotQorHtmlMessageDialog, qorHtmlMessageDialogShowsAPageOfTheProgramsFolder)
{
    olvex::test::TempDir dir;
    const std::string page = dir.WriteFile(
        "ipms/not-installed.html",
        "<html><body bgcolor=\"#ffffff\"><h2>The editor is not installed</h2>"
        "<p>Olvex opens files in the editor when it is installed.</p>"
        "<p><a href=\"https://example.invalid/\" target=\"_blank\">More about the editor</a></p></body></html>");
    std::unique_ptr<qorHtmlMessageDialog, DialogDeleter> dialog(new qorHtmlMessageDialog(
        nullptr, wxID_ANY, "Olvex", wxDefaultPosition, wxSize(525, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER));
    ASSERT_NE(dialog->GetPageWindow(), nullptr);
    EXPECT_EQ(dialog->GetPageWindow()->GetParent(), dialog.get());
    bool loaded = false;
    // Bound before LoadURL so that the event cannot come too early, and only for a web engine, the
    // kind of window that sends wxEVT_WEBVIEW_LOADED.
    if (dialog->UsesWebEngine())
        dialog->GetPageWindow()->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent&) { loaded = true; });
    dialog->Show();
    dialog->LoadURL(wxString::FromUTF8(page));
    if (dialog->UsesWebEngine()) {
        EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return loaded; }, 20000)) << "the page loads";
    }
    olvex::test::SaveScreenshot(dialog.get(), "qorHtmlMessageDialog");
}

TEST(qorHtmlMessageDialog, CreatedByItsClassNameHasNoWindow)
{
    wxObject* object = wxCreateDynamicObject("qorHtmlMessageDialog");
    ASSERT_NE(object, nullptr);
    auto* dialog = wxDynamicCast(object, qorHtmlMessageDialog);
    ASSERT_NE(dialog, nullptr);
    // Creation by name runs the default constructor alone, so the page window does not exist yet.
    EXPECT_EQ(dialog->GetPageWindow(), nullptr);
    delete object;
}

}  // namespace
