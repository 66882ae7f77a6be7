#pragma once
// A JSON value kept in a record that many sources see (a parsed component's fields, a clip event's
// arguments, a scripted event), held by pointer so that the record's header needs only
// <nlohmann/json_fwd.hpp>. Immutable: copies share the value, and reading it needs <nlohmann/json.hpp>.
#include <iosfwd>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonValue {
public:
    JsonValue();  // null
    // Implicit, so that a record's field takes a parsed value by plain assignment.
    JsonValue(nlohmann::json value);
    static JsonValue Array();   // []
    static JsonValue Object();  // {}

    // The value; a default JsonValue holds JSON null, never nothing.
    operator const nlohmann::json&() const { return *value_; }
    const nlohmann::json& operator*() const { return *value_; }
    const nlohmann::json* operator->() const { return value_.get(); }

private:
    std::shared_ptr<const nlohmann::json> value_;
};

// The value as compact JSON text (test traces, log lines).
std::ostream& operator<<(std::ostream& out, const JsonValue& value);

}  // namespace engine
