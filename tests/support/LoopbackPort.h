#pragma once

// TCP ports of 127.0.0.1 for the servers the tests start themselves.

namespace olvex::test {

// A port that nothing listens on now; 0 when none could be had.
int FreeLoopbackPort();
// Whether a server listens on `port`.
bool LoopbackPortAccepts(int port);

}  // namespace olvex::test
