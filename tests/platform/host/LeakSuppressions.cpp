// The sanitizer options of this test program. The test runner's environment does not always
// reach the program (ctest drops all but the first variable of the list), so the program names
// the project's leak suppressions for system libraries itself.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" STRATOVANE_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
