#include "engine/core/JsonValue.h"

#include <ostream>

#include <nlohmann/json.hpp>

namespace engine {

JsonValue::JsonValue() : JsonValue(nlohmann::json()) {}

JsonValue::JsonValue(nlohmann::json value)
    : value_(std::make_shared<const nlohmann::json>(std::move(value))) {}

JsonValue JsonValue::Array() {
    return JsonValue(nlohmann::json::array());
}

JsonValue JsonValue::Object() {
    return JsonValue(nlohmann::json::object());
}

std::ostream& operator<<(std::ostream& out, const JsonValue& value) {
    return out << *value;
}

}  // namespace engine
