/*
 * Creates the event types; their values are assigned at run time, so never store them.
 */
#include "Net/NetEvent.h"

wxDEFINE_EVENT(qorEVT_NET_COMMAND, qor::PayloadEvent);
wxDEFINE_EVENT(qorEVT_NET_LOG, qor::PayloadEvent);
wxDEFINE_EVENT(qorEVT_NET_PASSWORD, qor::PayloadEvent);
