#pragma once
// Whether the machine is on a network, in the sense a phone reports carrier data or a local network: an
// interface that is up holds a route to somewhere beyond the machine itself. Nothing is sent and no name is
// looked up; Linux's routing tables (/proc/net/route, /proc/net/ipv6_route) and the interfaces' state
// (/sys/class/net/<name>/flags and operstate) answer. What the game does with it: the no-network message.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// Where the tables are: the machine's own, or a folder laid out the same way.
struct NetworkTables {
    std::filesystem::path procNet = "/proc/net";      // route, ipv6_route
    std::filesystem::path sysNet = "/sys/class/net";  // <interface>/flags, <interface>/operstate
};

// Unknown: the interface's state cannot be read (no such entry, a container without /sys); its routes count.
enum class InterfaceState { Up, Down, Unknown };

// The interface of the first route, IPv4 table first, that leaves the machine through an interface `state`
// does not call down; nothing when there is none. Routes through loopback, rejecting routes and routes to
// loopback, link-local (169.254/16, fe80::/10), multicast or the machine's own addresses do not leave it.
// `ipv4` and `ipv6` are the texts of the two tables (either may be empty); a line that does not parse is
// skipped.
std::optional<std::string> RouteOut(std::string_view ipv4, std::string_view ipv6,
                                    const std::function<InterfaceState(std::string_view name)>& state);

// The state of one interface under `sysNet`: up when its flags say up and its operational state is "up" or
// "unknown" (what tunnels and some drivers report), down for any other flags or state (a cable unplugged,
// Wi-Fi not joined).
InterfaceState ReadInterfaceState(const std::filesystem::path& sysNet, std::string_view name);

// What the tables under `tables` say: whether a route leaves the machine, and a line for the log that names
// its interface or says there is none. When neither routing table can be read (not Linux, /proc not
// mounted) it cannot tell: the answer is reachable, so that a game that cannot look never claims the
// player is offline, and the line says so.
struct NetworkReading {
    bool reachable = true;
    std::string line;
};
NetworkReading ReadMachineNetwork(const NetworkTables& tables = {});

// The reading's answer, with its line in `log` as information.
bool MachineNetworkReachable(Log& log, const NetworkTables& tables = {});

// What the device reports: `given` (the command line's choice) when there is one, else the machine's.
bool NetworkReachable(std::optional<bool> given, Log& log, const NetworkTables& tables = {});

}  // namespace engine
