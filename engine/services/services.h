#pragma once
// Outside services the game talks to. The engine knows their shape, never their names:
// board and achievement identifiers, addresses and the analytics property come from settings.
#include <cstdint>
#include <string>

namespace eng {

// Leaderboards and achievements. Every call is cheap and never blocks the frame.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual bool available() const = 0;         // the provider can be reached at all
    virtual bool signedIn() const = 0;          // a player is signed in
    virtual void signIn() = 0;                  // starts a sign-in; may complete later
    virtual void postScore(const std::string& board, std::int64_t score) = 0;
    virtual void postAchievement(const std::string& achievement, double percent) = 0;
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& propertyId) = 0;
    virtual void sendEvent(const std::string& category, const std::string& action,
                           const std::string& label, double value) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // The address is handed over as one argument, never through a shell; only https is opened.
    // Returns false when the address was refused.
    virtual bool open(const std::string& url) = 0;
};

// A modal yes/no question. '#' in the text is a line break.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual bool askYesNo(const std::string& question) = 0;
};

enum class OsType { Windows, MacOs, Linux, Android, Ios, Other };

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual OsType osType() const = 0;
};

// Percent-encoding of one query value (RFC 3986 unreserved characters kept).
std::string urlEncode(const std::string& text);

// An address a browser may be handed: https with a host, no blanks or control characters.
bool isSafeHttpsUrl(const std::string& url);

// Blanks written into an address as "%20", as a browser does with a typed address, so a
// link that carries a plain blank in a query value can still pass isSafeHttpsUrl.
std::string encodeBlanks(const std::string& url);

} // namespace eng
