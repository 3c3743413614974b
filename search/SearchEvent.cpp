#include "search/SearchEvent.h"

wxDEFINE_EVENT(qorEVT_SEARCH, qor::PayloadEvent);
