#include "../../app/AppEvents.h"
