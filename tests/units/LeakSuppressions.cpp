// This program mounts views, whose text drawing leaves fontconfig's one-time
// caches behind at exit. The test command is meant to hand every program the
// system-library suppressions of tests/lsan.supp through LSAN_OPTIONS; where
// it does not, this default points LeakSanitizer at the same file.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" STRATOVANE_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
