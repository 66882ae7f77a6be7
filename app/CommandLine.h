#pragma once
// The swirlkit command line. Parse() throws UsageError for unknown options and bad values; the message
// names the problem, and Usage() is printed with it.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/HostSettings.h"

namespace app {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    bool version = false;
    bool sizeGiven = false;              // --size was on the command line
    std::optional<bool> network;         // --network; none: the machine says (headless: reachable)
    std::optional<std::string> dataDir;  // --data-dir as given; the run's folder is chosen from it once
    engine::HostSettings host;
    std::optional<std::string> scene;   // none: build index 0
    long frames = -1;                   // headless: frames to run (required)
    std::optional<std::string> input;   // scripted input file
    std::optional<std::string> report;  // JSON report written at the end
    std::optional<std::string> screenshot;
};

Options Parse(const std::vector<std::string>& args);
std::string Usage();
// "swirlkit 0.1.0": what --version prints.
std::string VersionLine();

}  // namespace app
