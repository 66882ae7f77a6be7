// Linked into every program of the sanitizer build. LeakSanitizer reports when the process ends, and by then
// SDL has unloaded the graphics drivers it opened, so their leaks would show as "<unknown module>" and no
// suppression could name them. Keeping every library loaded until the end lets lsan.supp list the drivers
// by name, and only them.
#include <dlfcn.h>

extern "C" int dlclose(void*) {
    return 0;
}
