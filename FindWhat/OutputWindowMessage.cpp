#include "FindWhat/OutputWindowMessage.h"

wxDEFINE_EVENT(EVT_OUTPUT_REQUEST, qor::PayloadEvent);

void PostOutputMessage(wxEvtHandler* mainFrame, OutputWindowMessage* message)
{
    qor::PostPayloadEvent(mainFrame, EVT_OUTPUT_REQUEST, wxID_ANY, message);
}

void TakeRow(OUTWINSTRUCT& to, OUTWINSTRUCT& from)
{
    to.Text.swap(from.Text);
    to.Path.swap(from.Path);
    to.Line = from.Line;
    to.Value = from.Value;
    to.Flags = from.Flags;
    to.Param1 = from.Param1;
    to.Param2 = from.Param2;
    to.Extra.swap(from.Extra);
    to.Columns = from.Columns;
    to.RemoteText1.swap(from.RemoteText1);
    to.RemoteText2.swap(from.RemoteText2);
    to.SourceKind = from.SourceKind;
}
