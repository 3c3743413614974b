#include <app/AppEvents.h>
