/*
 * Builds a real output panel inside a frame and lets a test feed it mouse and tree events without
 * a user. Events go straight to the target's event handler, so their handling has finished when
 * the call returns. The frame owns the controls; the other pointers only refer into it and are
 * valid until Close.
 */
#pragma once

// The find-files output in a shown frame, driven as its tests need it.

#include <wx/frame.h>

#include "tests/support/Screenshot.h"
#include "tests/support/SharedClipboard.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistmainwindow.h"

namespace olvex::test {

// The output panel in a frame, over `store` (page 0) when one is given.
class OutputWindow {
public:
    explicit OutputWindow(qor::SearchResultDataStore* store = nullptr)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Find-files output", wxDefaultPosition, wxSize(1000, 400));
        output = new ovFWOutput(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0x80000);
        notebook = output->GetNotebook();
        list = output->GetResultList(0);
        if (store)
            output->SetDataStore(0, store);
        frame->Show();
        // Waiting for more than three rows per page keeps tests from acting on a list that has no
        // height yet.
        PumpWindowsUntil([&] { return list->GetMainWindow()->GetRowsPerPage() > 3; }, 5000);
    }
    ~OutputWindow() { Close(); }
    void Close()
    {
        // Deleting the frame deletes its child windows too. The null makes a second Close, such as
        // the destructor's, do nothing.
        delete frame;
        frame = nullptr;
    }

    // A click on the header of the column shown at x.
    void ClickHeader(int x)
    {
        qorTreeListHeaderWindow* header = list->GetHeaderWindow();
        const int y = header->GetClientSize().y / 2;
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(header);
            event.SetPosition(wxPoint(x, y));
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            header->GetEventHandler()->ProcessEvent(event);
        }
    }
    void TreeEvent(wxEventType type, int row, int key = 0)
    {
        wxTreeEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        // Key 0 means no key: the tree event then carries no key event.
        if (key != 0) {
            wxKeyEvent keyEvent(wxEVT_KEY_DOWN);
            keyEvent.m_keyCode = key;
            event.SetKeyEvent(keyEvent);
        }
        list->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    ovFWOutput* output = nullptr;
    ovOutputNotebook* notebook = nullptr;
    ovListCtrlVirtual* list = nullptr;
};

}  // namespace olvex::test
