// Fontconfig keeps its configuration caches for the life of the process, which the leak checker of
// the sanitizer build would report at exit; they are not the host's leaks.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
