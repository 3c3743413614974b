/*
 * Checks the preview pane, which shows a file through a previewer panel, as a picture, or as a
 * message when neither serves it. The first case drives the whole pane through ShowFile and
 * compares its mode with the part that is visible; the later ones take the text provider, the
 * previewer panel and the picture control one by one. Windows live in a frame that must be
 * destroyed before the registry and counters its panels refer to, so those are declared ahead of
 * it.
 */
#include "views/PreviewSetup.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/wfstream.h>
#include <wx/textctrl.h>

#include "QORThemes/wx/qorsimplecontrols.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/TextPreviewProvider.h"
#include "views/qorImagePreview.h"
#include "views/qorPreviewHandlerPanel.h"

namespace {

using olvex::test::TempDir;

// Deleted at once: the previewers a case registers, which a panel's
// destructor still calls, end with the case.
struct FrameCloser {
    void operator()(wxFrame* frame) const { delete frame; }
};

std::unique_ptr<wxFrame, FrameCloser> MakeFrame()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Preview", wxDefaultPosition, wxSize(640, 480));
    frame->Show();
    return std::unique_ptr<wxFrame, FrameCloser>(frame);
}

std::string WritePicture(const TempDir& dir, const std::string& name, int width, int height)
{
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    // A PNG handler must already be registered with wxImage, or SaveFile fails here.
    const std::string path = dir / name;
    EXPECT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
}

// Text at the start, then a hole up to `size` bytes: a large file that costs
// no disk.
std::string WriteLargeText(const TempDir& dir, const std::string& name, std::uintmax_t size)
{
    // The text takes 20011 bytes (20000 letters, a line feed and ten more), so a smaller size
    // would cut it instead of adding a hole. The hole reads as zero bytes.
    const std::string path = dir.WriteFile(name, std::string(20000, 'a') + "\nlast line\n");
    std::filesystem::resize_file(path, size);
    return path;
}

wxString MessageText(PreviewSetup* pane)
{
    return pane->GetMessage()->GetLabel();
}

TEST(PreviewPane, EachFileGetsTheFirstPreviewThatServesIt)
{
    TempDir dir;
    auto frame = MakeFrame();
    auto* pane = new PreviewSetup(frame.get(), 10057);
    EXPECT_EQ(pane->GetMode(), PreviewNone);
    // Before a file is shown the empty picture control is the visible part, and mode PreviewNone
    // comes without a message.
    EXPECT_TRUE(pane->GetImagePreview()->IsShown());
    EXPECT_FALSE(pane->GetMessage()->IsShown());

    struct Case {
        std::string path;
        PreviewMode mode;
    };
    // The files are written while this array is built, before the first ShowFile. Literals are
    // split after \x9f and \x7f because the following e or E would be read as another hex digit.
    // Strings holding zero bytes get an explicit length, or they would end at the first zero. A
    // file of exactly the limit is still previewed; one byte more is too large.
    const Case cases[] = {
        {dir.WriteFile("notes.txt", "gr\xc3\xbc\xc3\x9f" "e\n"), PreviewHandler},
        {dir.WriteFile("page.HTML", "<html><body><p>hello</p></body></html>"), PreviewHandler},
        {WritePicture(dir, "red.png", 80, 40), PreviewImage},
        {dir.WriteFile("archive.MhT", "MIME-Version: 1.0\n"), PreviewNone},
        {dir.WriteFile("blob.bin", std::string("\x01\x02\x00\x03", 4)), PreviewNone},
        {dir.WriteFile("binary.txt", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20)),
         PreviewNone},
        {dir / "missing.txt", PreviewNone},
        {dir.WriteFile("folder.d/noextension", "plain words\n"), PreviewHandler},
        {dir.WriteFile("README", "a text file without extension\n"), PreviewHandler},
        {dir.WriteFile("run", "#!/bin/sh\necho hello\n"), PreviewHandler},
        {WriteLargeText(dir, "limit.txt", kPreviewStreamLimit), PreviewHandler},
        {WriteLargeText(dir, "over.txt", kPreviewStreamLimit + 1), PreviewTooLarge},
    };
    for (const Case& c : cases) {
        pane->ShowFile(wxString::FromUTF8(c.path));
        EXPECT_EQ(pane->GetMode(), c.mode) << c.path;
        EXPECT_EQ(pane->GetHandlerPanel()->IsShown(), c.mode == PreviewHandler) << c.path;
        EXPECT_EQ(pane->GetImagePreview()->IsShown(), c.mode == PreviewImage) << c.path;
        // Relies on the order of the enumerators: modes from PreviewTooLarge upwards are the ones
        // that show the message.
        EXPECT_EQ(pane->GetMessage()->IsShown(), c.mode >= PreviewTooLarge) << c.path;
    }
    // The text belongs to over.txt, the last case of the loop.
    EXPECT_EQ(MessageText(pane), "File is too large\n to generate preview.");

    pane->ShowFile(wxString::FromUTF8(cases[0].path));
    // The text previewer puts a text control into the handler panel, so the first child shows what
    // was decoded.
    auto* box = dynamic_cast<wxTextCtrl*>(pane->GetHandlerPanel()->GetChildren().front());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), wxString::FromUTF8("gr\xc3\xbc\xc3\x9f" "e\n"));

    pane->ShowFile(wxString());
    EXPECT_EQ(pane->GetMode(), PreviewHandler) << "an empty path keeps the preview";
    // Still one child: the empty path neither removed the previewer nor added a second one.
    EXPECT_EQ(pane->GetHandlerPanel()->GetChildren().size(), 1u);

    pane->ShowFile(wxString::FromUTF8(dir / "missing.txt"));
    EXPECT_EQ(MessageText(pane), "No file preview available.");
    EXPECT_TRUE(pane->GetHandlerPanel()->GetChildren().empty()) << "the previous previewer was unloaded";
    pane->ClearPreview();
    EXPECT_FALSE(pane->GetMessage()->IsShown());
    EXPECT_EQ(pane->GetMode(), PreviewNone);
}

TEST(PreviewPane, TextIsDecodedByItsOwnEncodingNotTheLocale)
{
    TempDir dir;
    // A little-endian byte order mark, then three characters of two bytes each. The lengths are
    // explicit because the zero bytes would end a plain literal.
    const std::string utf16 = std::string("\xff\xfe", 2) + std::string("h\0\xe9\0!\0", 6);
    struct Case {
        std::string name, bytes;
        wxString expected;
    };
    const Case cases[] = {
        {"utf8.txt", "caf\xc3\xa9", wxString::FromUTF8("caf\xc3\xa9")},
        {"utf16.txt", utf16, wxString::FromUTF8("h\xc3\xa9!")},
        {"empty.txt", "", wxString()},
    };
    for (const Case& c : cases) {
        TextPreviewProvider provider(4);
        auto stream = std::make_unique<wxFileInputStream>(wxString::FromUTF8(dir.WriteFile(c.name, c.bytes)));
        // Even the empty file must initialize; it gives an empty text, not a failure.
        ASSERT_TRUE(provider.InitializeWithStream(std::move(stream))) << c.name;
        EXPECT_EQ(provider.Text(), c.expected) << c.name;
    }

    TextPreviewProvider provider(4);
    // 8 MiB, nearly all of it hole, so reading the whole file would give far more characters than
    // kShownBytes allows.
    auto stream = std::make_unique<wxFileInputStream>(wxString::FromUTF8(WriteLargeText(dir, "big.txt", 8u << 20)));
    ASSERT_TRUE(provider.InitializeWithStream(std::move(stream)));
    EXPECT_LE(provider.Text().length(), TextPreviewProvider::kShownBytes) << "only the start is read";
}

// A previewer that counts what the panel asks of it.
struct Calls {
    int setRect = 0;
    int unload = 0;
};

// Stands in for a real previewer and counts only SetRect and Unload. It asks for a file path and
// accepts each one without opening it, so the paths in the test need not exist. The counters are
// held by reference and must outlive the provider.
class CountingProvider : public platform::PreviewProvider {
public:
    explicit CountingProvider(Calls& calls) : m_calls(calls) {}
    Initialization GetInitialization() const override { return Initialization::File; }
    bool InitializeWithFile(const wxString&) override { return true; }
    void SetWindow(wxWindow*, const wxRect&) override {}
    void SetRect(const wxRect&) override { ++m_calls.setRect; }
    void DoPreview() override {}
    void Unload() override { ++m_calls.unload; }

private:
    Calls& m_calls;
};

TEST(PreviewPane, TheHandlerPanelFollowsSizesOnceAndSparesSpreadsheetPreviewers)
{
    // The counters and the registry come before the frame because locals are destroyed in reverse
    // order: the panel may still unload its previewer while the frame is deleted, and that call
    // writes to the counters.
    Calls calls;
    platform::PreviewProviderRegistry providers;
    for (const char* extension : {".doc", ".xls", ".xlsx"})
        providers.Register(extension, [&calls] { return std::make_unique<CountingProvider>(calls); });
    auto frame = MakeFrame();
    auto* panel = new qorPreviewHandlerPanel(frame.get(), 10038);
    panel->SetProviders(&providers);
    panel->SetSize(200, 100);

    ASSERT_TRUE(panel->LoadPreview("/data/report.doc"));
    panel->SetSize(300, 150);
    panel->SetSize(300, 150);
    // The second SetSize repeats 300 by 150 and changes nothing, so only the first one reaches the
    // previewer.
    EXPECT_EQ(calls.setRect, 1) << "one rectangle per size change";
    panel->SetSize(310, 150);
    EXPECT_EQ(calls.setRect, 2);

    const struct {
        const char* path;
        // Expected Unload calls. The spreadsheet types are released without one, and the
        // upper-case name shows that the extension is matched regardless of case.
        int unloads;
    } releases[] = {{"/data/report.doc", 1}, {"/data/sheet.xls", 0}, {"/data/SHEET.XLSX", 0}};
    for (const auto& release : releases) {
        ASSERT_TRUE(panel->LoadPreview(release.path));
        // Reset after loading, because report.doc from above is still loaded when the loop begins
        // and replacing it may count an unload of its own.
        calls.unload = 0;
        panel->UnloadPreview();
        EXPECT_EQ(calls.unload, release.unloads) << release.path;
        EXPECT_FALSE(panel->HasPreview());
    }
    EXPECT_FALSE(panel->LoadPreview("/data.d/noextension")) << "a dot in a folder name names no type";

    TempDir dir;
    const std::string large = dir.WriteFile("large.doc", "x");
    // One byte past the limit that makes over.txt too large in the pane; there the limit holds
    // because text is read through a stream.
    std::filesystem::resize_file(large, kPreviewStreamLimit + 1);
    EXPECT_TRUE(panel->LoadPreview(wxString::FromUTF8(large))) << "a previewer taking paths has no size limit";
    EXPECT_FALSE(panel->IsTooLarge());
}

TEST(PreviewPane, ThePictureIsScaledOncePerSize)
{
    TempDir dir;
    auto frame = MakeFrame();
    auto* preview = new qorImagePreview(frame.get(), 10036);
    preview->SetSize(400, 400);
    ASSERT_TRUE(preview->LoadImage(wxString::FromUTF8(WritePicture(dir, "wide.png", 800, 400))));
    // 800 by 400 is halved to fit the width of 400, which gives 400 by 200; centring leaves (400 -
    // 200) / 2 = 100 above it.
    EXPECT_EQ(preview->CurrentPlacement(), (ImagePlacement{0, 100, 400, 200}));
    preview->Refresh();
    olvex::test::PumpWindowsUntil([&] { return preview->ScaleCount() > 0; }, 2000);
    const int scaled = preview->ScaleCount();
    ASSERT_GT(scaled, 0);
    preview->Refresh();
    // The condition never holds, so the full time passes and the repaint asked for above has a
    // chance to run.
    olvex::test::PumpWindowsUntil([] { return false; }, 200);
    EXPECT_EQ(preview->ScaleCount(), scaled) << "the same size reuses the scaled picture";

    EXPECT_FALSE(preview->LoadImage(wxString::FromUTF8(dir.WriteFile("not.png", "text"))));
    EXPECT_TRUE(preview->HasImage()) << "a failed load leaves the previous size";
    preview->Clear();
    EXPECT_TRUE(preview->CurrentPlacement().IsEmpty());
}

// Saves one picture of the pane with text and one with an image, for viewing; it checks no result
// itself.
TEST(ScreenshotPreviewPane, PreviewPane)
{
    TempDir dir;
    auto frame = MakeFrame();
    auto* pane = new PreviewSetup(frame.get(), 10057);
    frame->SetSize(480, 360);
    frame->Layout();
    // The pane is given the client size by hand, so that the picture shows it filling the frame.
    pane->SetSize(frame->GetClientSize());
    pane->ShowFile(wxString::FromUTF8(dir.WriteFile("notes.txt", "First line\nSecond line\n\tindented\n")));
    olvex::test::SaveScreenshot(frame.get(), "PreviewPaneText");
    pane->ShowFile(wxString::FromUTF8(WritePicture(dir, "red.png", 800, 400)));
    olvex::test::SaveScreenshot(frame.get(), "PreviewPaneImage");
}

}  // namespace
