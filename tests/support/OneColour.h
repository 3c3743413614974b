#pragma once

// Whether a picture shows one colour only: a window or strip left undrawn
// shows its background alone.

#include <cstddef>

#include <wx/image.h>

namespace olvex::test {

inline bool HasOneColour(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (size_t i = 3; i < bytes; ++i)
        if (data[i] != data[i % 3])
            return false;
    return true;
}

}  // namespace olvex::test
