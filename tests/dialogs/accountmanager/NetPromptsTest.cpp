#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>

#include "dialogs/accountmanager/NetTrustDialog.h"
#include "tests/support/Screenshot.h"

namespace {

TEST(NetPrompts, EnterAndEscapeRejectAnUnknownServer)
{
    const std::pair<const char*, const char*> questions[] = {
        {"TrustCertificate", "Subject: CN=localhost\nIssuer: CN=localhost\nValid: 2026-01-01 to 2027-01-01\n"
                             "SHA-256: 3A:9F:...:F1\nError: self-signed certificate"},
        {"TrustHostKey", "Key type: ssh-ed25519\nFingerprint: SHA256:abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG"}};
    for (const auto& [name, description] : questions) {
        auto* dialog = new NetTrustDialog(nullptr, "127.0.0.1:2990", description);
        dialog->Show();
        olvex::test::SaveScreenshot(dialog, name);
        for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
            std::vector<int> clicks;
            auto record = [&](wxCommandEvent& event) { clicks.push_back(event.GetId()); };
            dialog->Bind(wxEVT_BUTTON, record);
            wxKeyEvent event(wxEVT_CHAR_HOOK);
            event.m_keyCode = key;
            event.SetEventObject(dialog);
            dialog->ProcessWindowEvent(event);
            dialog->Unbind(wxEVT_BUTTON, record);
            EXPECT_EQ(clicks, std::vector<int>{wxID_CANCEL}) << name << " " << key;
        }
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Reject");
        EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "Accept");
        dialog->Destroy();
    }
}

}  // namespace
