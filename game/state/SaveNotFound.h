#pragma once
// Save-store failures, thrown only by the strict operations of SaveStore (SaveObject, LoadObject) and by the
// scramble: SaveNotFound when a load finds no file, SaveError for everything else (unreadable content, a
// value of another type, a key that names no file, a failed write). Game code mostly uses the forms that
// do not throw (TryLoad, LoadOr, Owns, TrySave).
#include <stdexcept>
#include <string>

class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveNotFound final : public std::runtime_error {
public:
    explicit SaveNotFound(const std::string& key)
        : std::runtime_error("nothing is saved under '" + key + "'") {}
};
