#include "engine/platform/NetworkState.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The route flags of linux/route.h and linux/ipv6_route.h, and IFF_UP of linux/if.h.
constexpr std::uint32_t kRouteUp = 0x0001, kRouteReject = 0x0200, kRouteLocal = 0x80000000;
constexpr std::uint32_t kInterfaceUp = 0x1;
// A routing table of a few thousand routes is a few hundred KiB; sysfs reports its files as 4 KiB.
constexpr std::size_t kMaxTableBytes = 4 << 20;
constexpr std::size_t kMaxAttributeBytes = 4096;
constexpr std::size_t kMaxInterfaceName = 15;  // IFNAMSIZ less its terminating zero

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class F>
void ForEachLine(std::string_view text, F&& f) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        f(Fields(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::optional<std::uint32_t> Hex32(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::array<std::uint8_t, 16>> Address6(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto [end, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        if (ec != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
    }
    return bytes;
}

// A name the kernel could have given, so that it can name a folder under sysfs and nothing else.
bool InterfaceName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxInterfaceName && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool Leaves(std::string_view name, std::uint32_t flags,
            const std::function<InterfaceState(std::string_view)>& state) {
    if (!InterfaceName(name) || name == "lo") return false;
    if (!(flags & kRouteUp) || (flags & (kRouteReject | kRouteLocal))) return false;
    return state(name) != InterfaceState::Down;
}

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; the addresses are the
// four bytes of the address in memory order, printed as one hexadecimal number of the machine's order.
std::optional<std::string> RouteOut4(std::string_view table,
                                     const std::function<InterfaceState(std::string_view)>& state) {
    std::optional<std::string> found;
    ForEachLine(table, [&](const std::vector<std::string_view>& f) {
        if (found || f.size() < 8) return;
        const auto destination = Hex32(f[1]);
        const auto flags = Hex32(f[3]);
        if (!destination || !flags) return;
        std::uint8_t b[4];
        std::memcpy(b, &*destination, sizeof b);
        if (b[0] == 127 || (b[0] == 169 && b[1] == 254) || (b[0] >= 224 && b[0] < 240)) return;
        if (Leaves(f[0], *flags, state)) found = std::string(f[0]);
    });
    return found;
}

// Columns: destination, its prefix length, source, its prefix length, next hop, metric, reference count,
// use count, flags, interface.
std::optional<std::string> RouteOut6(std::string_view table,
                                     const std::function<InterfaceState(std::string_view)>& state) {
    std::optional<std::string> found;
    ForEachLine(table, [&](const std::vector<std::string_view>& f) {
        if (found || f.size() < 10) return;
        const auto destination = Address6(f[0]);
        const auto flags = Hex32(f[8]);
        if (!destination || !flags) return;
        const auto& b = *destination;
        if (b[0] == 0xff || (b[0] == 0xfe && (b[1] & 0xc0) == 0x80)) return;
        const bool loopback = std::all_of(b.begin(), b.end() - 1, [](std::uint8_t x) { return x == 0; }) &&
                              b[15] == 1 && f[1] == "80";
        if (loopback) return;
        if (Leaves(f[9], *flags, state)) found = std::string(f[9]);
    });
    return found;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::optional<std::string> ReadTable(const std::filesystem::path& file, std::string& problems) {
    try {
        return ReadFileLimited(file, file.string(), kMaxTableBytes);
    } catch (const FileReadError& e) {
        problems += (problems.empty() ? "" : "; ") + std::string(e.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> RouteOut(std::string_view ipv4, std::string_view ipv6,
                                    const std::function<InterfaceState(std::string_view name)>& state) {
    if (auto out = RouteOut4(ipv4, state)) return out;
    return RouteOut6(ipv6, state);
}

InterfaceState ReadInterfaceState(const std::filesystem::path& sysNet, std::string_view name) {
    if (!InterfaceName(name)) return InterfaceState::Unknown;
    const std::filesystem::path folder = sysNet / std::string(name);
    std::string flagsText, operstate;
    try {
        flagsText = Trimmed(ReadFileLimited(folder / "flags", "flags", kMaxAttributeBytes));
        operstate = Trimmed(ReadFileLimited(folder / "operstate", "operstate", kMaxAttributeBytes));
    } catch (const FileReadError&) {
        return InterfaceState::Unknown;
    }
    const auto flags = Hex32(flagsText);
    if (!flags) return InterfaceState::Unknown;
    if (!(*flags & kInterfaceUp)) return InterfaceState::Down;
    return operstate == "up" || operstate == "unknown" ? InterfaceState::Up : InterfaceState::Down;
}

NetworkReading ReadMachineNetwork(const NetworkTables& tables) {
    std::string problems;
    const auto ipv4 = ReadTable(tables.procNet / "route", problems);
    const auto ipv6 = ReadTable(tables.procNet / "ipv6_route", problems);
    if (!ipv4 && !ipv6)
        return {true,
                "network: the routing tables cannot be read (" + problems + "); the game reports a network"};
    const auto out = RouteOut(ipv4.value_or(""), ipv6.value_or(""),
                              [&](std::string_view name) { return ReadInterfaceState(tables.sysNet, name); });
    if (out) return {true, "network: a route leaves the machine through " + *out};
    return {false,
            "network: no interface that is up has a route beyond this machine; the game reports no network"};
}

bool MachineNetworkReachable(Log& log, const NetworkTables& tables) {
    NetworkReading reading = ReadMachineNetwork(tables);
    log.Info(std::move(reading.line));
    return reading.reachable;
}

bool NetworkReachable(std::optional<bool> given, Log& log, const NetworkTables& tables) {
    return given ? *given : MachineNetworkReachable(log, tables);
}

}  // namespace engine
