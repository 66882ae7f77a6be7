#pragma once
// Save-store failures. SaveNotFound is the failure of a load whose file does not exist: callers catch it
// and use the key's default. Every other failure (unreadable content, a value of another type, a refused
// key, a failed write) is a SaveError and ends the calling step.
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
