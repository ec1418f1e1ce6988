#pragma once
// The browser, the yes/no question and the system's name through SDL. Private to the backend.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/services/services.h"

namespace eng::sdl {

class SdlBrowser : public Browser {
public:
    // Only https addresses are handed over. SDL reports success even without a browser, so
    // true means "asked", not "shown".
    bool open(const std::string& url) override;
};

class SdlDialog : public Dialog {
public:
    // Shows the question (its lines already broken) in the game's own box; true only for "yes".
    using Runner = std::function<bool(const std::string& text)>;
    explicit SdlDialog(Runner run) : run_(std::move(run)) {}
    // A box that cannot be shown counts as "no".
    bool askYesNo(const std::string& question) override;

    // The question's '#' marks become line breaks.
    static std::string lines(const std::string& question);

private:
    Runner run_;
};

class SdlSystemInfo : public SystemInfo {
public:
    OsType osType() const override;
};

} // namespace eng::sdl
