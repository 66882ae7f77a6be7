#pragma once
// Views between text and the bytes that files hold; no copies, the viewed storage must outlive the view.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace engine
