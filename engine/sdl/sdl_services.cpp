/*
 * Passes the engine's requests for a web page, a yes/no answer and the kind of system on to SDL or
 * to the runner the dialog was given.
 */
#include "engine/sdl/sdl_services.h"

#include <algorithm>

#include "engine/sdl/sdl_platform.h"

namespace eng::sdl {

bool SdlBrowser::open(const std::string& url) {
    if (!isSafeHttpsUrl(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlDialog::lines(const std::string& question) {
    std::string s = question;
    std::replace(s.begin(), s.end(), '#', '\n');
    return s;
}

bool SdlDialog::askYesNo(const std::string& question) { return run_ && run_(lines(question)); }

OsType SdlSystemInfo::osType() const { return osTypeFromPlatformName(SDL_GetPlatform()); }

OsType osTypeFromPlatformName(const std::string& name) {
    // The names are matched exactly, as SDL_GetPlatform spells them; one not listed here falls
    // through to Other.
    if (name == "Windows" || name == "WinRT") return OsType::Windows;
    if (name == "Mac OS X") return OsType::MacOs;
    if (name == "Linux") return OsType::Linux;
    if (name == "Android") return OsType::Android;
    if (name == "iOS") return OsType::Ios;
    return OsType::Other;
}

} // namespace eng::sdl
