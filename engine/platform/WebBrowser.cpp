#include "engine/platform/WebBrowser.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool WebAddress(const std::string& url) {
    // rfind from position 0 can match only at the start; the comparison is case-sensitive.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
}  // namespace

std::string WebBrowser::OpenOnDesktop(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
}

void WebBrowser::OpenUrl(const std::string& url) {
    if (!WebAddress(url)) {
        log_.Warning("not opening '" + url + "': only http and https addresses are opened");
        return;
    }
    opened_.push_back(url);
    if (headless_) {
        log_.Info("would open " + url);
        return;
    }
    if (const std::string problem = opener_(url); !problem.empty())
        log_.Warning("could not open " + url + ": " + problem);
}

}  // namespace engine
