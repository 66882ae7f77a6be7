#pragma once
// Shared wording of the host's error lines, so that every failure names where it happened.
#include <string>
#include <string_view>

namespace engine {

class Component;

// "<Type>.<step> on '<object path>' failed: <what>"
std::string FailureText(const Component& component, std::string_view step, std::string_view what);
// "<Type>.<step> on '<object path>'"
std::string StepName(const Component& component, std::string_view step);
// "<where> failed: <what>"
std::string FailureText(std::string_view where, std::string_view what);

}  // namespace engine
