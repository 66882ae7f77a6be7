#pragma once
// Opens a web address in the user's browser. Only http and https addresses are opened; anything else is
// refused with a warning, so that content cannot make the game open local files or other programs.
// Headless runs open nothing: they write an information line instead. Every address asked for is kept
// (Opened) for the report and tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Services.h"

namespace engine {

class WebBrowser final : public Service {
public:
    // Hands a checked address to the desktop; returns what went wrong, or an empty text when it went.
    using Opener = std::function<std::string(const std::string& url)>;
    // SDL_OpenURL: the desktop's own opener (xdg-open and the like), no shell involved.
    static std::string OpenOnDesktop(const std::string& url);

    WebBrowser(Log& log, bool headless, Opener opener = OpenOnDesktop)
        : log_(log), headless_(headless), opener_(std::move(opener)) {}

    void OpenUrl(const std::string& url);
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Log& log_;
    bool headless_;
    Opener opener_;
    std::vector<std::string> opened_;
};

}  // namespace engine
