#pragma once

namespace testing_support {

// An X server of the test program's own (Xvfb), for tests that move the server's pointer: tests
// that run side by side each have their pointer and their screen, and no other test's window lies
// over theirs. `start` must come before anything opens the display (GTK's first use); it sets
// DISPLAY to the new server, which ends with the program. False when no Xvfb could start.
class PrivateDisplay {
  public:
    static bool start();
};

}  // namespace testing_support
