/*
 * Tests GenerateCrashReport with a preview that answers at once, and DeleteFolderTree on real
 * folders. An accepted report must come back as the name of a zip file with the version inside, a
 * cancelled one as an empty name with its folder gone. Answer notes that folder while the report
 * is shown, because the caller gets only the zip's name.
 */
#include "app/AppCrashReport.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "app/ovx.h"
#include "tests/support/TempDir.h"

namespace {

// Answers the preview for the user and remembers the report's folder.
class Answer : public CrashReportPreview {
public:
    explicit Answer(bool accept) : m_accept(accept) {}
    bool Show(wxDebugReport& report) override
    {
        folder = report.GetDirectory();
        return m_accept;
    }
    wxString folder;

private:
    bool m_accept;
};

TEST(AppCrashReport, AnAcceptedReportCarriesTheVersion)
{
    Answer accept(true);
    const wxString zip = GenerateCrashReport(wxDebugReport::Context_Current, &accept);
    ASSERT_FALSE(zip.empty());
    wxFFileInputStream file(zip);
    wxZipInputStream archive(file);
    bool found = false;
    // Each entry is owned by the loop, and a null one marks the archive's end.
    while (std::unique_ptr<wxZipEntry> entry{archive.GetNextEntry()}) {
        if (entry->GetName() != "version.txt")
            continue;
        // One byte less than the array is read, so the text stays zero-terminated.
        char text[32] = {};
        archive.Read(text, sizeof text - 1);
        EXPECT_STREQ(text, "17.0.0.10");
        found = true;
    }
    EXPECT_TRUE(found);
    wxRemoveFile(zip);
    wxFileName::Rmdir(accept.folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(AppCrashReport, ACancelledReportLeavesNothing)
{
    Answer cancel(false);
    EXPECT_TRUE(GenerateCrashReport(wxDebugReport::Context_Current, &cancel).empty());
    // An empty name would mean that Show never ran, and the next check would prove nothing.
    ASSERT_FALSE(cancel.folder.empty());
    EXPECT_FALSE(wxDirExists(cancel.folder));
}

TEST(AppShutdown, TheRunFolderGoesButNotWhatALinkInsideItNames)
{
    olvex::test::TempDir outside;
    const std::string kept = outside.WriteFile("keep/me.txt", "kept");
    olvex::test::TempDir run;
    run.WriteFile("sub/deeper/file.txt", "x");
    // The link leads to a folder of the other TempDir; deleting through it would take me.txt
    // along.
    ASSERT_EQ(symlink((outside.Path() + "/keep").c_str(), (run / "link").c_str()), 0);
    DeleteFolderTree(run.WxPath(), true);
    EXPECT_FALSE(wxDirExists(run.WxPath()));
    EXPECT_TRUE(wxFileExists(kept));
}

}  // namespace
