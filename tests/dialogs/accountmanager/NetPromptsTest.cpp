/*
 * Drives the trust question for a server certificate or host key with synthetic key events, and
 * checks that neither Enter nor Escape can accept it. One dialog per question takes both keys in
 * turn, while a temporary handler records the button events they cause; the button labels are
 * compared last.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>

#include "dialogs/accountmanager/NetTrustDialog.h"
#include "tests/support/Screenshot.h"

namespace {

TEST(NetPrompts, EnterAndEscapeRejectAnUnknownServer)
{
    struct Question {
        const char* name;
        const char* description;
        bool changed;
        const char* accept;
    };
    const Question questions[] = {
        {"TrustCertificate",
         "Subject: CN=localhost\nIssuer: CN=localhost\nValid: 2026-01-01 to 2027-01-01\n"
         "SHA-256: 3A:9F:...:F1\nError: self-signed certificate",
         false, "Accept"},
        {"TrustHostKey", "Key type: ssh-ed25519\nFingerprint: SHA256:abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG",
         false, "Accept"},
        {"TrustChangedCertificate",
         "Trusted before: SHA-256: 11:22:...:33\nOffered now: SHA-256: 3A:9F:...:F1\nSubject: CN=localhost",
         true, "Trust New Certificate"}};
    for (const auto& [name, description, changed, accept] : questions) {
        auto* dialog = new NetTrustDialog(nullptr, "127.0.0.1:2990", description, changed);
        dialog->Show();
        olvex::test::SaveScreenshot(dialog, name);
        for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
            std::vector<int> clicks;
            auto record = [&](wxCommandEvent& event) { clicks.push_back(event.GetId()); };
            // Bound last, this handler runs ahead of the dialog's own and doesn't skip, so the
            // click goes no further and the same dialog can take the next key.
            dialog->Bind(wxEVT_BUTTON, record);
            wxKeyEvent event(wxEVT_CHAR_HOOK);
            event.m_keyCode = key;
            event.SetEventObject(dialog);
            dialog->ProcessWindowEvent(event);
            dialog->Unbind(wxEVT_BUTTON, record);
            // Exactly one click is allowed: an extra one fails just as wxID_OK does.
            EXPECT_EQ(clicks, std::vector<int>{wxID_CANCEL}) << name << " " << key;
        }
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Reject");
        EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), accept);
        dialog->Destroy();
    }
}

}  // namespace
