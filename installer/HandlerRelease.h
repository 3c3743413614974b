#pragma once

namespace dresline {

// Frees the handler programs of `kind` (0 to 3: the shell handler; 6 and 7:
// the editor's drag-and-drop extension) for replacement while a file manager
// may still run them: each program, the 64-bit build first, is moved to
// "<name>.000" (or the next free suffix up to ".999") in the user's private
// temporary folder, which the system clears at boot, and copied back to its
// place with the same bytes and mode. A failed move or copy is ignored.
// 1 done; 0 for an unknown kind, a missing folder, or when no temporary
// name can be prepared.
int ReleaseHandlerPrograms(int kind, const char* installFolder);

}  // namespace dresline
