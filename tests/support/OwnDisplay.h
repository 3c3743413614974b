#pragma once

#include <sys/types.h>

namespace olvex::test {

// A virtual X server for this test process alone. Window suites run side by
// side: on one shared screen a window of another test could cover the one a
// test reads back, take its focus or its clipboard. The server ends with the
// process, also when the process is killed.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // False when no server could be started: the display the process was
    // given stays in use.
    bool Started() const { return m_server > 0; }

private:
    pid_t m_server = -1;
};

}  // namespace olvex::test
