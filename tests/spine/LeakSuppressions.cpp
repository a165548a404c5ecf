// The System gauge starts the drawing layer, whose font configuration keeps its caches for the life
// of the process; the sanitizer build's leak checker would report them at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
