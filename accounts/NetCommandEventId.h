#pragma once

// The id of the qorEVT_NET_COMMAND event that reports the result of a network
// command code; 13002 for every code without an id of its own.
int NetCommandToEventId(int commandCode);
