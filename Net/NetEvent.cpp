#include "Net/NetEvent.h"

wxDEFINE_EVENT(qorEVT_NET_COMMAND, qor::PayloadEvent);
