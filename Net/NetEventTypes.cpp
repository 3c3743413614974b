/*
 * Creates the remaining network event types, distinct from one another within a run.
 */
#include "Net/NetEventTypes.h"

wxDEFINE_EVENT(qorEVT_NET_ACCOUNT, qor::PayloadEvent);
wxDEFINE_EVENT(qorEVT_NET_TREE, qor::PayloadEvent);
wxDEFINE_EVENT(qorEVT_NET_TREE_ACTION, qor::PayloadEvent);
wxDEFINE_EVENT(qorEVT_NET_QUEUE, qor::PayloadEvent);
