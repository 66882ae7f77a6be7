/*
 * Opens a library at construction and looks functions up by name, turning loader failures into
 * exceptions.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

static std::string LoaderReason() {
    const char* why = dlerror();
    return why ? why : "no reason given";
}

SharedLibrary::SharedLibrary(std::string soname) : name_(std::move(soname)) {
    // RTLD_NOW makes unresolved functions fail here instead of at their first call.
    handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) throw SharedLibraryError("the library " + name_ + " cannot be opened: " + LoaderReason());
}

void* SharedLibrary::Find(const char* name) const {
    // Clears any older error, so LoaderReason reports this lookup's.
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (!symbol)
        throw SharedLibraryError("the library " + name_ + " has no function " + name + ": " + LoaderReason());
    return symbol;
}

}  // namespace engine
