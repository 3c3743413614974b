#include "app/Gone.h"
