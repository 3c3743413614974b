#include "FindWhat/OutputWindowMessage.h"

wxDEFINE_EVENT(EVT_OUTPUT_REQUEST, qor::PayloadEvent);

void PostOutputMessage(wxEvtHandler* mainFrame, OutputWindowMessage* message)
{
    qor::PostPayloadEvent(mainFrame, EVT_OUTPUT_REQUEST, wxID_ANY, message);
}
