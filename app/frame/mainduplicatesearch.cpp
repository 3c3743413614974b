// The main frame's part in a duplicates search: the find broker and the
// downloader, the gauge and the status bar, as the find-duplicates panel
// asks for them, and the broker's finished report back to the panel.
#include <wx/gauge.h>
#include <wx/msgdlg.h>

#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindBroker.h"
#include "Net/manager/NetworkManager.h"
#include "util/GlobalTexts.h"
#include "QORThemes/wx/qorstatusbar.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "app/frame/main.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"

qor::NetManager* ovMain::GetNetManager() const
{
    return m_netManager.get();
}

void ovMain::CancelRemoteDownloads()
{
    if (m_downloader != nullptr)
        m_downloader->CancelDownloads();
}

ovFDOutput* ovMain::GetDuplicatesOutput()
{
    return m_outputSetup->GetDuplicatesOutput();
}

void ovMain::ResetProgress(int range)
{
    if (m_gauge == nullptr)
        return;
    m_gauge->SetRange(range);
    m_gauge->SetValue(0);
    m_gauge->Show();
}

void ovMain::AdvanceProgress()
{
    if (m_gauge != nullptr && m_gauge->GetRange() > 0)
        m_gauge->SetValue((m_gauge->GetValue() + 1) % m_gauge->GetRange());
}

void ovMain::ShowMessage(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, "Olvex", wxOK | wxCENTRE, parent);
}

void ovMain::OnFindBrokerEvent(qor::PayloadEvent& event)
{
    if (event.GetId() == qor::FIND_BROKER_FINISHED && ovConfig::Get()->Getmode() == 1)
        m_finderSetup->GetFDSetup()->OnSearchFinished();
    event.Skip();
}
