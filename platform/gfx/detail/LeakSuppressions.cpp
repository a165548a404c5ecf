// fontconfig keeps what it allocates while parsing its configuration for the life of the process.
// In sanitizer builds the leak checker is told so, so that every program that draws text (tests,
// tools, the host) is checked for leaks of its own only.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
