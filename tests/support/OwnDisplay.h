#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Gives the test program an X display of its own: a private Xvfb server, named in DISPLAY from
// the first call on, on which GTK opens the program's windows. Real X input sent through XTest
// goes to whatever window is under the pointer, and the test run starts several window tests at
// once on one shared display: on a display of its own, a test's input reaches its own windows
// only. The server ends when the program does; the program's later tests (all of them, when it
// is run by hand) share it, one at a time.
// Where GTK opened the display the program was given before the first call (an earlier test drew
// a live view there), the program's own is opened beside it and made GTK's default, so the windows
// opened from then on are on it all the same.
// A failure saying why when there is no such display: the server does not start (it comes with
// the packages scripts/install-deps installs), or GTK does not open it.
::testing::AssertionResult useOwnDisplay();

// The display the program was given (DISPLAY as it was before its own took its place), empty
// when it was given none.
const std::string& givenDisplay();

}  // namespace testing_support
