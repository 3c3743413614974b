#pragma once

#include <chrono>
#include <functional>

namespace olvex::test {

// Processes pending events of every handler until `done` holds or `timeout`
// passes; returns whether `done` held.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Processes pending events for `duration` (to see that nothing more arrives).
void PumpFor(std::chrono::milliseconds duration);

}  // namespace olvex::test
