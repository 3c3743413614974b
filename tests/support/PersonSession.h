#pragma once

// What the main of a suite of person tests tells the person's side.

#include <string>

namespace olvex::test {

// The home folder of start `start` of the test `testName`, prepared for it
// before its first start.
void BeginSession(const std::string& home, const std::string& testName, int start);
// The program's main loop has ended: nothing more can be asked of it.
void ProgramEnded();

}  // namespace olvex::test
