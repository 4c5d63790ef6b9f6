#pragma once

namespace testing_support {

// Gives the test program an X display of its own: a private Xvfb server, started before GTK
// opens a display, named in DISPLAY from then on. Real X input sent through XTest goes to
// whatever window is under the pointer, and the test run starts several window tests at once on
// one shared display: on a display of its own, a test's input reaches its own windows only.
// The server ends when the program does.
// True when the program's windows open on such a display (the tests of a program run by hand
// share it, one at a time); false when no server starts, or when GTK opened another display
// before the first call.
bool useOwnDisplay();

}  // namespace testing_support
