// Built into every test program (not into test_support, so that it is always
// linked): the sanitizers' options and the environment every test expects.
// ctest's per-test environment cannot carry a list of variables reliably, so
// the programs set their own.
#include <cstdlib>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1";
}

// The project's suppressions name system libraries only (one-time caches of
// fontconfig, GLib's type system...); a leak in our own code is always reported.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" STRATOVANE_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

// Runs before main: resources from the source tree, GLib without slices or a
// settings daemon, no accessibility bus.
const bool environmentReady = [] {
    setenv("STRATOVANE_RESOURCES", STRATOVANE_SOURCE_DIR "/resources", 0);
    setenv("G_SLICE", "always-malloc", 0);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    return true;
}();

}  // namespace

// Libraries that GTK, GIO and GStreamer load as plug-ins stay loaded until the
// program ends: a one-time allocation of an unloaded plug-in could neither be
// named in a leak report nor matched by the suppressions.
extern "C" int dlclose(void*) {
    return 0;
}
