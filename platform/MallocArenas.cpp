/*
 * Caps the C library's allocation arenas for the whole process.
 */
#include "platform/MallocArenas.h"

#include <malloc.h>

namespace platform {

void ShareMallocArenas()
{
    constexpr int kArenas = 2;
    ::mallopt(M_ARENA_MAX, kArenas);
}

}  // namespace platform
