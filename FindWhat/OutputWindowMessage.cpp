/*
 * Wraps a text as a one-line message and hands it to the main frame's event queue, and separately
 * moves output rows without copying their texts.
 */
#include "FindWhat/OutputWindowMessage.h"

#include <iterator>

wxDEFINE_EVENT(EVT_OUTPUT_REQUEST, qor::PayloadEvent);

void PostOutputMessage(wxEvtHandler* mainFrame, OutputWindowMessage* message)
{
    qor::PostPayloadEvent(mainFrame, EVT_OUTPUT_REQUEST, wxID_ANY, message);
}

void PostMessageLine(wxEvtHandler* mainFrame, const wxString& text, int lineFlags)
{
    auto* message = new OutputWindowMessage;
    // The kind bit goes on the message alone, while `lineFlags` goes on both: OUTPUT_INCOMPLETE
    // gives 0x2A000 here and 0x28000 on the line.
    message->Flags = OUTPUT_KIND_FIND | OUTPUT_MESSAGE_LINE | lineFlags;
    OUTWINSTRUCT& line = message->Lines.emplace_back();
    line.text = text;
    line.flags = OUTPUT_MESSAGE_LINE | lineFlags;
    PostOutputMessage(mainFrame, message);
}

void TakeRow(OUTWINSTRUCT& to, OUTWINSTRUCT& from)
{
    to.text.swap(from.text);
    to.groupText.swap(from.groupText);
    to.lineNumber = from.lineNumber;
    to.value1 = from.value1;
    to.value2 = from.value2;
    to.flags = from.flags;
    to.extraText.swap(from.extraText);
    to.value64 = from.value64;
    to.lineText.swap(from.lineText);
    // Copied, not swapped, so `from` keeps its positions and numbers while its texts become those
    // `to` held.
    to.positions = from.positions;
    for (size_t i = 0; i < std::size(to.columns); ++i)
        to.columns[i].swap(from.columns[i]);
    to.remoteText1.swap(from.remoteText1);
    to.remoteText2.swap(from.remoteText2);
    to.sourceKind = from.sourceKind;
}
