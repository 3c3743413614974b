#pragma once

#include "FindWhat/FindBroker.h"
#include "FindWhat/FindWhatReporter.h"

// Window and event identifiers that the application, the main frame and the
// panes rely on across their classes.

constexpr int ID_MAIN_FRAME = 20001;
constexpr int ID_OUTPUT_PANE = 10927;         // OutputSetup
constexpr int ID_FINDER_SETUP_PANE = 10985;   // FinderSetup
constexpr int ID_PROGRESS_GAUGE = 10910;      // the status bar's gauge
constexpr int ID_SEARCH_TIMER = 17040;        // polls a file-name search

// Thread events and notices handled by the main frame.
constexpr int ID_FIND_BROKER_FINISHED = qor::FIND_BROKER_FINISHED;  // EVT_FIND_BROKER
constexpr int ID_PROGRESS_PULSE = FIND_PROGRESS_PULSE;
constexpr int ID_PROGRESS_START = 11101;

// Ids of EVT_IPC_REQUEST: what a second start hands to the running instance.
enum IpcRequestId : int {
    IPC_ID_DISCONNECT = 10001,
    IPC_ID_FWPATHADD = 10002,
    IPC_ID_FDPATHADD = 10003,
    IPC_ID_FWSTRING = 10004,
};
