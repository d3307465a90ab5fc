// Built into every program and test binary of a -DTOLVENA_SANITIZE=ON build: the sanitizers'
// settings for this project, so that a plain run of any binary checks what CI checks.

// An undefined-behaviour report ends the run with an error, so no report can pass unseen.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// Leaks of outside libraries that are no fault of ours and cannot be mended here.
extern "C" const char* __lsan_default_suppressions() {
    // Qt's D-Bus thread leaves a read buffer of libdbus behind at exit (Qt 6.4, libdbus 1.14).
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
