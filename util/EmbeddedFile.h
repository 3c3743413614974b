#pragma once

// A file whose bytes the build put into the program (cmake/OlvexEmbed.cmake).

#include <cstddef>

struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
