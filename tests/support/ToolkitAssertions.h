#pragma once

namespace olvex::test {

// From now on a failed assertion of the toolkit fails the running case at
// once, with its text, rather than opening a modal dialog that waits for a
// click until the suite's time-out.
void FailOnToolkitAssertions();

}  // namespace olvex::test
