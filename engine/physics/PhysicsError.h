#pragma once
// A refused physics setting or call (e.g. a mass of zero). The message names the object and the fix.
#include <stdexcept>

namespace engine {

class PhysicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
