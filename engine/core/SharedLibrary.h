#pragma once
// A shared library opened while the program runs (dlopen), for the optional parts of the platform that
// most runs never use, such as the desktop's notifications and the sound mixer: a library the program
// is linked with costs every start-up its loading and relocation, and every exit its teardown, its
// dependencies' included. Opened once, kept until the process ends (never unloaded: libraries such as
// GLib do not survive it).
#include <stdexcept>
#include <string>

namespace engine {

// The library or one of its functions is not there. The message names both and the loader's reason.
class SharedLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SharedLibrary {
public:
    // `soname` as the loader looks it up ("libnotify.so.4"). Throws SharedLibraryError.
    explicit SharedLibrary(std::string soname);

    // The named function (with its C type, e.g. decltype(notify_init)), resolved in the library and
    // the libraries it depends on. Throws SharedLibraryError when there is none.
    template <class Function>
    Function* Get(const char* name) const {
        return reinterpret_cast<Function*>(Find(name));
    }

    const std::string& Name() const { return name_; }

private:
    void* Find(const char* name) const;

    std::string name_;
    void* handle_ = nullptr;
};

}  // namespace engine
