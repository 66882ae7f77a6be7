#pragma once
// Machines for tests of the network reading: routing tables and interface states written into a fresh
// folder, laid out as Linux shows them under /proc/net and /sys/class/net.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/NetworkState.h"
#include "tests/support/TempFolder.h"

namespace engine::test::network {

// An IPv4 address as /proc/net/route prints it: its four bytes in memory order, read as one number.
inline std::string Hex4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    const std::uint8_t bytes[4] = {a, b, c, d};
    std::uint32_t v = 0;
    std::memcpy(&v, bytes, sizeof v);
    char text[9];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

inline const std::string kHeader4 =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

inline std::string Route4(const std::string& iface, const std::string& destination, const std::string& mask,
                          const char* flags = "0003") {
    return iface + "\t" + destination + "\t" + Hex4(192, 168, 1, 1) + "\t" + flags + "\t0\t0\t100\t" + mask +
           "\t0\t0\t0\n";
}

inline const std::string kDefault4 = Route4("eth0", Hex4(0, 0, 0, 0), Hex4(0, 0, 0, 0));
inline const std::string kLan4 = Route4("eth0", Hex4(192, 168, 1, 0), Hex4(255, 255, 255, 0), "0001");

// What every Linux machine with IPv6 lists, network or none: loopback, its reject route, and the
// link-local and multicast routes of an interface that is up.
inline const std::string kBare6 =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n"
    "ff000000000000000000000000000000 08 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000003 00000000 00000001     eth0\n"
    "fe8000000000000000fc00fffe000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001     eth0\n";
inline const std::string kDefault6 =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000003 00000000 00000003    wlan0\n";

struct Interface {
    const char* flags;
    const char* operstate;
};
inline constexpr Interface kUp{"0x1003", "up"}, kDown{"0x1002", "down"}, kUnplugged{"0x1003", "down"},
    kTunnel{"0x1091", "unknown"};

// Writes the tables given (a missing one stays missing) and each interface's flags and state.
struct Machine {
    test::TempFolder folder;
    NetworkTables tables{folder.Path() / "proc", folder.Path() / "sys"};
    Log log;
    MemorySink* sink = static_cast<MemorySink*>(log.AddSink(std::make_unique<MemorySink>()));

    Machine(const std::optional<std::string>& ipv4, const std::optional<std::string>& ipv6,
            const std::map<std::string, Interface>& interfaces) {
        namespace fs = std::filesystem;
        fs::create_directories(tables.procNet);
        if (ipv4) std::ofstream(tables.procNet / "route") << *ipv4;
        if (ipv6) std::ofstream(tables.procNet / "ipv6_route") << *ipv6;
        for (const auto& [name, state] : interfaces) Set(name, state);
    }

    // The interface's state as sysfs shows it, as when a cable goes out or comes back.
    void Set(const std::string& name, const Interface& state) {
        std::filesystem::create_directories(tables.sysNet / name);
        std::ofstream(tables.sysNet / name / "flags", std::ios::trunc) << state.flags << "\n";
        std::ofstream(tables.sysNet / name / "operstate", std::ios::trunc) << state.operstate << "\n";
    }
};

}  // namespace engine::test::network
