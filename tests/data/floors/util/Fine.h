#pragma once
#include "app/Local.h"
#include "../views/Angled.h"
#include <wx/app.h>
// #include "app/AppEvents.h"
