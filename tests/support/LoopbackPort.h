#pragma once

// TCP ports of 127.0.0.1 for the servers the tests start themselves.

namespace olvex::test {

// A port that nothing listens on now; 0 when none could be had.
int FreeLoopbackPort();
// Whether a server listens on `port`.
bool LoopbackPortAccepts(int port);
// A socket connected to `port` of 127.0.0.1; -1 when nothing listens there.
int ConnectToLoopback(int port);
// A socket that listens on `port` of `address` (127.0.0.1, or another
// address of the loopback network), on a free port when `port` is 0, which
// `port` then holds.
int ListenOnLoopback(int& port, const char* address = "127.0.0.1");

}  // namespace olvex::test
