#pragma once
// Shared wording of the host's error lines, so that every failure names where it happened.
#include <string>
#include <string_view>

namespace engine {

class Component;

// "<Type>.<step> on '<object path>' failed: <what>"
std::string FailureText(const Component& component, std::string_view step, std::string_view what);

}  // namespace engine
