#include "views/../app/AppEvents.h"
