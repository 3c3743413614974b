/*
 * Drives BrowseForFolder with a scripted user in place of real dialogs. The user installs itself
 * as the process-wide prompts when built and takes itself out when destroyed, so each case lives
 * in its own block and holds one user at a time. BrowseForFolder then asks it for folders and
 * shows it messages, and the recorded proposals, texts and styles are compared afterwards.
 */
#include "util/FolderPicker.h"

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "tests/support/TempDir.h"

namespace {

// A user who answers the chooser from a script and reads every message.
class ScriptedUser : public FolderPickerPrompts {
public:
    struct Answer {
        bool ok;
        wxString folder;
    };

    explicit ScriptedUser(std::deque<Answer> answers) : m_answers(std::move(answers))
    {
        SetFolderPickerPrompts(this);
    }
    ~ScriptedUser() override { SetFolderPickerPrompts(nullptr); }

    bool ChooseFolder(wxWindow*, const wxString&, const wxString& initialFolder, wxString& chosen) override
    {
        proposals.push_back(initialFolder);
        // An exhausted script counts as a cancel. Without this a refused choice would ask again
        // without end, since the chooser comes back after each refusal.
        if (m_answers.empty())
            return false;
        // Copied, not referenced, because pop_front destroys the front element while its folder
        // and ok flag are still needed.
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        chosen = answer.folder;
        return answer.ok;
    }
    void ShowMessage(wxWindow*, const wxString& text, const wxString& caption, long style) override
    {
        messages.push_back(caption + ": " + text);
        styles.push_back(style);
    }

    std::vector<wxString> proposals;
    std::vector<wxString> messages;
    std::vector<long> styles;

private:
    std::deque<Answer> m_answers;
};

TEST(FolderPicker, TakesOnlyAnExistingFolder)
{
    olvex::test::TempDir dir;
    const wxString folder = dir.WxPath();
    const wxString file = wxString::FromUTF8(dir.WriteFile("file.txt", "x"));

    {
        ScriptedUser user({{true, folder}});
        wxString result;
        BrowseForFolder(nullptr, result, "Select a folder", "/tmp");
        EXPECT_EQ(result, folder);
        EXPECT_EQ(user.proposals, std::vector<wxString>{"/tmp"}) << "the chooser opens at the proposal";
        EXPECT_TRUE(user.messages.empty());
    }
    {
        ScriptedUser user({{false, folder}});
        wxString result;
        BrowseForFolder(nullptr, result, "Select a folder", "");
        EXPECT_EQ(result, "") << "a cancel leaves the result";
        EXPECT_TRUE(user.messages.empty()) << "and shows nothing";
    }
    {
        // A file, then a folder that does not exist: each is refused with a
        // warning and the chooser comes back until a folder is chosen.
        ScriptedUser user({{true, file}, {true, folder + "/missing"}, {true, folder}});
        wxString result;
        BrowseForFolder(nullptr, result, "Select a folder", folder);
        EXPECT_EQ(result, folder);
        ASSERT_EQ(user.messages.size(), 2u);
        EXPECT_EQ(user.messages[0], "Invalid Directory Name: You have entered an invalid directory name.");
        EXPECT_EQ(user.styles[0] & wxICON_WARNING, wxICON_WARNING);
        EXPECT_EQ(user.proposals.size(), 3u);
    }
    {
        // The script holds one answer, so the second time the chooser opens it is cancelled by the
        // empty queue. The result must still be the caller's old value, not the refused file.
        ScriptedUser user({{true, file}});
        wxString result = "kept";
        BrowseForFolder(nullptr, result, "Select a folder", folder);
        EXPECT_EQ(result, "kept") << "refused and then cancelled";
    }
    {
        // An OK with an empty path is a different failure from a wrong path: it gives one error
        // message, not the warning.
        ScriptedUser user({{true, ""}});
        wxString result;
        BrowseForFolder(nullptr, result, "Select a folder", folder);
        EXPECT_EQ(result, "");
        EXPECT_EQ(user.messages, std::vector<wxString>{"Message: Failed to get directory"});
        EXPECT_EQ(user.styles[0], wxOK | wxICON_ERROR);
    }
}

}  // namespace
