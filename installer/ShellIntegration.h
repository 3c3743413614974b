#pragma once

// The per-user shell integration of the editor and the studio (kinds 0 to 3,
// see BuildData.h): the context-menu handler keys that installers read, and
// the "Open With" entry that file managers offer.

#include "installer/BuildData.h"

namespace dresline {

// The handler of `kind`; nullptr for a kind outside 0 to 3.
const ShellHandler* FindShellHandler(int kind);

// The handler program of the system's build (64-bit on a 64-bit system).
const char* HandlerProgram(const ShellHandler& handler);

// Adds (writing the two keys and the entry) or removes (deleting both keys
// with their subkeys and the entry) the integration of `kind`. 1 done, 0
// failed; an unknown kind or a missing folder when adding fails without
// touching anything. Removing what was never added succeeds.
int IntegrateWithShell(bool add, int kind, const char* installFolder);

}  // namespace dresline
