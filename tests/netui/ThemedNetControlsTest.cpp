// The themed remote views as the program makes them: through the themed
// controls factory that the remote windows are given.
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/ovthemedcontrolsobjectfactory.h"
#include "QORThemes/wx/qornetqueuecontrol.h"
#include "QORThemes/wx/qornetqueueitem.h"
#include "QORThemes/wx/qornettreecontrol.h"
#include "QORThemes/wx/qorgauge.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetRemoteQueueDialog.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"

namespace qorThemes {
namespace {

// The background that the tests expect of the remote tree, the queue and its rows under the Slate
// theme.
const wxColour kSlatePane(0x60, 0x60, 0x60);

// Gives each test a theme library, a main frame and a network manager with one fake account, whose
// windows come from the themed factory. Every test starts under Classic, so the colours and fonts
// read before the first switch are the controls' own, and a later return to Classic can be
// compared with them.
class ThemedRemoteViews : public ::testing::Test {
protected:
    ThemedRemoteViews()
    {
        ThemeLibrary::Init(2);
        // The themes have to be loaded before one can be selected by name. Setup begins with Slate
        // and then moves to Classic, before any remote view exists.
        ThemeLibrary::Get()->InitDefaultThemes("Slate");
        EXPECT_TRUE(olvex::test::SelectTheme("Classic"));
        // The remote views take the frame's font as their own.
        m_frame->SetFont(own);
        qor::NetManagerConfig config = olvex::test::ManagerConfig(m_files);
        config.parentWindow = m_frame;
        manager = std::make_unique<qor::NetworkManager>(config);
        EXPECT_TRUE(manager->EnsureAccountsLoaded());
        // The manager takes ownership of the host, and the move empties the local pointer. The
        // plain pointer is therefore taken first; it serves the tests only while the manager keeps
        // the host.
        auto host = std::make_unique<NetWindows>(std::make_unique<ovThemedControlsObjectFactory>());
        windows = host.get();
        manager->SetWindowHost(std::move(host));
    }

    // The order matters. The remote windows close while their manager still exists; destroying a
    // frame only schedules its deletion, so events are pumped before the manager goes. The theme
    // library is shut down last, after the windows that use it.
    void TearDown() override
    {
        manager->SaveStateAndCloseWindows();
        m_frame->Destroy();
        olvex::test::PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
        manager.reset();
        ThemeLibrary::Done();
        ApplyThemeToAllControls();
    }

    // A transfer of the manager's own request, queued as its thread
    // reports it; waits until the queue has its row.
    void Queue(const wxString& request)
    {
        qor::NetEventData data = olvex::test::OwnTransferNotice(*manager, request);
        olvex::test::PostAsThread(*manager, qor::NET_EVENT_TRANSFER_QUEUED, data);
        // The notice is handled by the event loop and not by the post itself. The queue control
        // may not exist yet when the waiting starts, hence the null check before the row is looked
        // up.
        ASSERT_TRUE(olvex::test::PumpUntil([&] { return Control() != nullptr && Control()->FindRow(request); }));
    }

    // Returns null as long as there is no queue dialog, so it can be called repeatedly while
    // waiting for the first transfer.
    NetQueueControl* Control()
    {
        return windows->GetQueueDialog() != nullptr ? windows->GetQueueDialog()->GetQueueControl() : nullptr;
    }

    // Differs from the normal font in size, slant and face, so a comparison can tell a control's
    // own font from the one Slate sets.
    const wxFont own = wxFont(wxFontInfo(15).Italic().FaceName("DejaVu Serif"));
    olvex::test::AccountFiles m_files{{olvex::test::FakeAccount("{a}", nullptr, {{"Account Name", "loopback"}})}};
    // Has no owning smart pointer because wxWidgets deletes windows itself; TearDown asks for that
    // through Destroy.
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Main");
    std::unique_ptr<qor::NetworkManager> manager;
    NetWindows* windows = nullptr;
};

TEST_F(ThemedRemoteViews, TheFactoryMakesTheThemedControlOfEveryKind)
{
    ovThemedControlsObjectFactory factory;
    NetTreeControl* tree =
        factory.CreateNetTreeControl(manager.get(), m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2603 | wxBORDER_SUNKEN);
    // The factory returns the base type, so the cast is what proves that the themed class was
    // really made. The other kinds are checked the same way.
    EXPECT_NE(dynamic_cast<qorNetTreeControl*>(tree), nullptr);
    EXPECT_EQ(tree->GetWindowStyle() & wxBORDER_MASK, wxBORDER_NONE) << "no border, whatever was asked";
    EXPECT_EQ(tree->GetName(), "treeCtrl");

    NetQueueControl* queue = factory.CreateNetQueueControl(manager.get(), m_frame, wxID_ANY, wxPoint(7, 9), wxSize(320, 180));
    EXPECT_NE(dynamic_cast<qorNetQueueControl*>(queue), nullptr);
    EXPECT_EQ(queue->GetRect(), wxRect(7, 9, 320, 180)) << "the place and size asked";
    EXPECT_EQ(queue->GetWindowStyle() & wxBORDER_MASK, wxBORDER_NONE);
    EXPECT_TRUE(queue->HasFlag(wxVSCROLL | wxHSCROLL));

    // The row is a child of the queue, and the controls below are children of the row, which is
    // how they are nested in a real queue.
    NetQueueItem* row = factory.CreateNetQueueItem(queue, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    EXPECT_NE(dynamic_cast<qorNetQueueItem*>(row), nullptr);
    EXPECT_EQ(row->GetParent(), queue);
    EXPECT_NE(dynamic_cast<qorStaticText*>(
                  factory.CreateStaticText(row, wxID_ANY, "file", wxDefaultPosition, wxDefaultSize, 0)),
              nullptr);
    wxGauge* gauge = factory.CreateGauge(row, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    EXPECT_NE(dynamic_cast<qorGauge*>(gauge), nullptr);
    EXPECT_EQ(gauge->GetRange(), 100);
    wxBitmapButton* picture = factory.CreateBitmapButton(row, wxID_ANY, wxBitmap(8, 8), wxDefaultPosition, wxDefaultSize);
    EXPECT_NE(dynamic_cast<qorBitmapButton*>(picture), nullptr);
    // No style was passed above, so this flag has to come from the factory's side.
    EXPECT_TRUE(picture->HasFlag(wxBU_AUTODRAW));
    EXPECT_NE(dynamic_cast<qorButton*>(factory.CreateButton(row, wxID_ANY, "Cancel", wxDefaultPosition, wxDefaultSize, 0)),
              nullptr);

    for (const char* name : {"qorNetTreeControl", "qorNetQueueControl"}) {
        // Creates the control by class name through the wxWidgets class registry, using its
        // default constructor. It never gets a parent or a native window, so the smart pointer may
        // delete it directly.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(dynamic_cast<ThemableControl*>(object.get()), nullptr) << name;
    }
}

TEST_F(ThemedRemoteViews, TheRemoteTreeTakesItsOwnColoursAndFontBackUnderClassic)
{
    NetTreeControl* tree = manager->CreateTreeControl(m_frame, 0, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<qorNetTreeControl*>(tree), nullptr);
    // The tree must start with the frame's font, or the last check could not show that the font
    // was restored.
    ASSERT_EQ(tree->GetFont(), own);
    // An unthemed tree on the same frame supplies the expected Classic colours, so they are not
    // fixed in the test and may vary with the desktop.
    auto* plain = new wxTreeCtrl(m_frame, wxID_ANY);

    ASSERT_TRUE(olvex::test::SelectTheme("Slate"));
    EXPECT_EQ(tree->GetBackgroundColour(), kSlatePane);
    EXPECT_EQ(tree->GetForegroundColour(), *wxWHITE);
    EXPECT_EQ(tree->GetFont(), *wxNORMAL_FONT);

    ASSERT_TRUE(olvex::test::SelectTheme("Classic"));
    EXPECT_EQ(tree->GetBackgroundColour(), plain->GetBackgroundColour());
    EXPECT_EQ(tree->GetForegroundColour(), plain->GetForegroundColour());
    EXPECT_EQ(tree->GetFont(), own) << "its own font is back as well";
}

TEST_F(ThemedRemoteViews, QueueRowsFollowTheThemeAndTheirTextsKeepTheLastThemesFont)
{
    Queue("first");
    NetQueueControl* queue = Control();
    ASSERT_NE(dynamic_cast<qorNetQueueControl*>(queue), nullptr);
    // Read before the first switch, because Slate overwrites it and the return to Classic is
    // compared with it.
    const wxColour queueOwn = queue->GetBackgroundColour();
    // Rows added from now on take this font as their own.
    queue->SetFont(own);
    Queue("second");
    auto* row = dynamic_cast<qorNetQueueItem*>(queue->FindRow("second"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetFont(), own);
    const wxColour rowOwn = row->GetBackgroundColour();
    const wxFont labelsOwn = row->GetFileLabel()->GetFont();
    // Guards the font checks below: if the labels already had the normal font, finding it after
    // the switch would prove nothing.
    ASSERT_NE(labelsOwn, *wxNORMAL_FONT);

    ASSERT_TRUE(olvex::test::SelectTheme("Slate"));
    EXPECT_EQ(queue->GetBackgroundColour(), kSlatePane);
    EXPECT_EQ(queue->GetFont(), *wxNORMAL_FONT);
    // Goes over all rows, so "first", added before the queue's font was changed, is covered as
    // well as "second".
    for (NetQueueItem* each : queue->GetRows())
        EXPECT_EQ(each->GetBackgroundColour(), kSlatePane);
    // The cancel button is left out on purpose, since it does not take the theme's font and is
    // checked separately.
    wxWindow* const themedChildren[] = {row->GetFileLabel(), row->GetStatusLabel(), row->GetProgressLabel(),
                                        row->GetGauge()};
    for (wxWindow* child : themedChildren)
        EXPECT_EQ(child->GetFont(), *wxNORMAL_FONT);
    EXPECT_NE(row->GetCancelButton()->GetFont(), *wxNORMAL_FONT) << "the cancel button keeps its font";
    // The row's controls come from the themed factory: texts in the theme's
    // text colour, a themed gauge and a themed button that shows its cross.
    for (wxStaticTextBase* label : {row->GetFileLabel(), row->GetStatusLabel(), row->GetProgressLabel()}) {
        EXPECT_NE(dynamic_cast<qorStaticText*>(label), nullptr) << label->GetLabel();
        EXPECT_EQ(label->GetForegroundColour(), *wxWHITE) << label->GetLabel();
    }
    EXPECT_NE(dynamic_cast<qorGauge*>(row->GetGauge()), nullptr);
    EXPECT_NE(dynamic_cast<qorButton*>(row->GetCancelButton()), nullptr);
    windows->GetQueueDialog()->Show();
    // The condition is never true, so this runs the event loop for the full 300 milliseconds and
    // gives the dialog time to paint before the picture is taken.
    olvex::test::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    olvex::test::SaveScreenshot(windows->GetQueueDialog(), "TransferQueueSlate");

    ASSERT_TRUE(olvex::test::SelectTheme("Classic"));
    EXPECT_EQ(queue->GetBackgroundColour(), queueOwn);
    EXPECT_EQ(row->GetBackgroundColour(), rowOwn);
    // The row and its texts part ways here: the row gets its own font back, while its labels and
    // gauge stay with the normal font that Slate gave them.
    EXPECT_EQ(row->GetFont(), own);
    for (wxWindow* child : themedChildren)
        EXPECT_EQ(child->GetFont(), *wxNORMAL_FONT) << "the texts keep the last theme's font";
}

// Stands for a themed window whose reaction to a switch makes a queue row
// bigger, wherever the registry puts it.
class GrowingRow : public ThemableControl {
public:
    explicit GrowingRow(wxWindow* row) : m_row(row) {}
    // Starts from the current minimum each time, so the growth adds up: a row of 700 becomes 1000
    // after one switch and 1300 after two.
    void OnThemeChanged() override { m_row->SetMinSize(wxSize(m_row->GetMinSize().x + 300, 200)); }
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }

private:
    // Not owned; the row has to outlive this object.
    wxWindow* m_row;
};

TEST_F(ThemedRemoteViews, TheQueueFitsItsRowsOnceEveryReactionToASwitchIsDoneAndKeepsItsSize)
{
    Queue("first");
    NetQueueControl* queue = Control();
    NetRemoteQueueDialog* dialog = windows->GetQueueDialog();
    dialog->SetSize(wxSize(700, 560));
    dialog->Layout();
    const wxSize given = queue->GetSize();
    // The dialog must give the queue clearly more than its minimum width. Otherwise a queue that
    // shrank to its minimum on a switch could pass the size comparisons below.
    ASSERT_GT(given.x, queue->GetMinSize().x + 100);
    NetQueueItem* row = queue->FindRow("first");
    row->SetMinSize(wxSize(700, 40));
    // Lives on the stack, so it is gone before TearDown destroys the row it points to.
    GrowingRow growing(row);
    ASSERT_TRUE(olvex::test::SelectTheme("Slate"));
    // 700 plus 300 is 1000. A queue that measured its rows before GrowingRow had reacted would
    // still be fitted to the old width.
    EXPECT_GE(queue->GetVirtualSize().x, 1000) << "the scrolled area fits the grown row";
    EXPECT_EQ(queue->GetSize(), given) << "the window's layout still decides the queue's size";
    ASSERT_TRUE(olvex::test::SelectTheme("Classic"));
    EXPECT_GE(queue->GetVirtualSize().x, 1300);
    EXPECT_EQ(queue->GetSize(), given);
}

using ScreenshotTransferQueue = ThemedRemoteViews;

// The alias reuses the fixture under a second suite name, so the screenshots can be selected or
// left out by a test filter.
TEST_F(ScreenshotTransferQueue, WithRowsInBothThemes)
{
    for (const char* request : {"report", "archive", "photos"})
        Queue(request);
    olvex::test::SaveThemedScreenshots(windows->GetQueueDialog(), "TransferQueue");
}

}  // namespace
}  // namespace qorThemes
