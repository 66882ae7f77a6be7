#pragma once
// Opens a web address in the user's browser (SDL_OpenURL: the desktop's own opener, no shell involved).
// Only http and https addresses are opened; anything else is refused with a warning, so that content
// cannot make the game open local files or other programs. Headless runs open nothing: they write an
// information line instead. Every address asked for is kept (Opened) for the report and tests.
#include <string>
#include <vector>

#include "engine/scene/Services.h"

namespace engine {

class WebBrowser final : public Service {
public:
    WebBrowser(Log& log, bool headless) : log_(log), headless_(headless) {}

    void OpenUrl(const std::string& url);
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Log& log_;
    bool headless_;
    std::vector<std::string> opened_;
};

}  // namespace engine
