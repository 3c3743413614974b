#pragma once

// The texts of the built-in themes, put into the program by the build: one
// theme document per theme, named after the theme with ".bn-theme".

#include "util/EmbeddedFile.h"

const EmbeddedFile* FindBuiltInThemeFile(const char* fileName);
