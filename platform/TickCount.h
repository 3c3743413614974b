#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an unspecified start (the monotonic clock), cut to 32
// bits: the same in every process of the system, so two programs can compare
// their readings.
std::uint32_t GetTickCountMs();

}  // namespace platform
