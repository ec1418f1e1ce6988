/*
 * Reads and writes INI files of the save folder through a line filter, a shared parse and copy on
 * write. Storage::open loads the text, cleanIniText drops lines it cannot vouch for and marks the
 * file damaged, and the result is kept in iniMemo for later opens of the same version. Reads go
 * straight to the parsed document, while the first real change makes a private copy through own.
 * Changes reach the storage state only in close, which the destructor and move assignment also
 * call, and a damaged original is copied aside before it is replaced.
 */
#include "engine/storage/storage_impl.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

// The library's own text converter needs a header Debian does not ship; plain bytes serve us.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace eng {

namespace {

// Beyond this a line is not something we ever wrote.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// A save holds a few hundred keys; past this many the rest is not ours, and reading it
// would cost a long pause for nothing. It is kept aside like any damage.
constexpr std::size_t kMaxKeys = 10000;

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Decodes each sequence, so overlong forms, surrogates and codes past U+10FFFF are rejected along
// with broken bytes. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9, which is at least 0x80
// and passes; C0 80 gives 0 and fails.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xe0) == 0xc0) { extra = 1; code = c & 0x1f; }
        else if ((c & 0xf0) == 0xe0) { extra = 2; code = c & 0x0f; }
        else if ((c & 0xf8) == 0xf0) { extra = 3; code = c & 0x07; }
        else return false;
        // i + extra is the last byte of the sequence, so one cut off at the end is refused before
        // s[i + k] is read.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            code = (code << 6) | (d & 0x3f);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

bool plainText(std::string_view line) {
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f) return false;
    }
    return validUtf8(line);
}

bool validSection(std::string_view name) {
    return !name.empty() && trim(name) == name && plainText(name) &&
           name.find_first_of("[]") == std::string_view::npos;
}

// Accepts only names that read back unchanged: one with '=' would be split early, and one starting
// with '[', ';' or '#' would come back as a section or a comment.
bool validKey(std::string_view key) {
    return !key.empty() && trim(key) == key && plainText(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' &&
           key.front() != ';' && key.front() != '#';
}

// What of a file the parser may see: only lines we can vouch for. A file is damaged when
// anything was left out or would be lost when the file is written again.
struct CleanText {
    std::string text;
    bool damaged = false;
};

CleanText cleanIniText(std::string_view raw, bool unread) {
    CleanText out;
    out.damaged = unread;
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);

    std::set<std::pair<std::string, std::string>> seen;
    std::string section;
    // Starting as true lets keys before the first header through, under the empty section name.
    bool sectionUnderstood = true;
    bool endsInComment = false;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\n', start);
        if (end == std::string_view::npos) end = raw.size();
        std::string_view line = raw.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // A dropped line leaves section and sectionUnderstood as they were, so the lines after it
        // are read as if it were not there.
        if (line.size() > kMaxLineBytes || !plainText(line)) {
            out.damaged = true;
            continue;
        }
        const std::string_view t = trim(line);
        if (t.empty()) continue;
        if (t.front() == ';' || t.front() == '#') {
            endsInComment = true;
            out.text.append(t).push_back('\n');
            continue;
        }
        endsInComment = false;
        if (t.front() == '[') {
            const std::size_t close = t.find(']');
            const std::string_view name =
                close == std::string_view::npos ? std::string_view{} : trim(t.substr(1, close - 1));
            // The first ']' must also be the last character: "[a] x" is refused, while "[ a ]" is
            // accepted and passed on as "[a]".
            sectionUnderstood = close == t.size() - 1 && validSection(name);
            if (!sectionUnderstood) {
                // Its keys belong to a section we cannot name: they read as defaults.
                out.damaged = true;
                continue;
            }
            section = std::string(name);
            out.text.append("[").append(name).append("]\n");
            continue;
        }
        const std::size_t eq = t.find('=');
        const std::string_view key = eq == std::string_view::npos ? t : trim(t.substr(0, eq));
        if (eq == std::string_view::npos || !sectionUnderstood || !validKey(key)) {
            out.damaged = true;
            continue;
        }
        // The test comes before the insert, so once 10000 distinct keys are held the next valid
        // key line ends the reading, even if it repeats an earlier key.
        if (seen.size() == kMaxKeys) {
            out.damaged = true;
            break;
        }
        // A repeated key is still passed on to the parser, but it counts as damage because the
        // earlier value would be gone after the next write.
        if (!seen.emplace(section, std::string(key)).second) out.damaged = true;   // last wins
        out.text.append(t).push_back('\n');
    }
    // The parser keeps comments only in front of something.
    if (endsInComment) out.damaged = true;
    return out;
}

std::optional<double> parseReal(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    // from_chars ignores the locale and must consume the whole text: "1.5" gives 1.5, while "1.5x"
    // and "+1" give nothing.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatReal(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// A raw line break would start a new line in the file. Replacing before trimming makes a break at
// the end vanish, while one in the middle stays as a blank.
std::string cleanValue(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = ' ';
    }
    return std::string(trim(out));
}

} // namespace

struct ParsedIni {
    // UTF-8 is on, several values per key and multi-line values are off: one key holds one value
    // on one line, as cleanIniText assumes.
    CSimpleIniCaseA ini{true, false, false};
};

struct IniFile::Impl {
    std::shared_ptr<StorageState> state;
    std::string name;
    // Readers of an unchanged file share one parse; the first write makes a copy of its own.
    std::shared_ptr<ParsedIni> doc = std::make_shared<ParsedIni>();
    std::shared_ptr<const std::string> shared;   // the text of a shared parse, for that copy
    bool refused = false;   // a name we will not touch: reads as empty, never written
    bool changed = false;
    bool damaged = false;

    CSimpleIniCaseA& ini() { return doc->ini; }
    const CSimpleIniCaseA& ini() const { return doc->ini; }

    // Changes must go through here, because the document may also be held by iniMemo and other
    // open files. It parses the shared text again into a private document; shared is then null, so
    // later writes use that document directly.
    CSimpleIniCaseA& own() {
        if (shared) {
            auto copy = std::make_shared<ParsedIni>();
            copy->ini.LoadData(*shared);
            doc = std::move(copy);
            shared.reset();
        }
        return doc->ini;
    }

    bool set(const std::string& section, const std::string& key, const std::string& value) {
        if (refused) return false;
        if (!validSection(section) || !validKey(key)) {
            state->warn("refused to write [" + section + "] " + key + " in " + name +
                        ": not a plain section and key name");
            return false;
        }
        const char* old = ini().GetValue(section.c_str(), key.c_str(), nullptr);
        // Writing the value already there does not set changed, so a file given only its old
        // values is not rewritten at close.
        if (old != nullptr && value == old) return true;
        own().SetValue(section.c_str(), key.c_str(), value.c_str());
        changed = true;
        return true;
    }
};

IniFile::IniFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
IniFile::IniFile(IniFile&&) noexcept = default;

IniFile& IniFile::operator=(IniFile&& other) noexcept {
    if (this != &other) {
        // Pending changes of the file held so far are saved first; replacing impl_ would discard
        // them.
        close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

IniFile::~IniFile() { close(); }

bool IniFile::isOpen() const { return impl_ != nullptr; }

double IniFile::readReal(const std::string& section, const std::string& key, double def) const {
    if (!impl_) return def;
    const char* text = impl_->ini().GetValue(section.c_str(), key.c_str(), nullptr);
    if (text == nullptr) return def;
    return parseReal(text).value_or(def);
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    if (!impl_) return def;
    const char* text = impl_->ini().GetValue(section.c_str(), key.c_str(), nullptr);
    return text == nullptr ? def : std::string(text);
}

void IniFile::writeReal(const std::string& section, const std::string& key, double value) {
    if (!impl_) return;
    if (!std::isfinite(value)) {
        impl_->state->warn("refused to write a value that is not a number to [" + section +
                           "] " + key + " in " + impl_->name);
        return;
    }
    impl_->set(section, key, formatReal(value));
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    if (impl_) impl_->set(section, key, cleanValue(value));
}

bool IniFile::keyExists(const std::string& section, const std::string& key) const {
    return impl_ && impl_->ini().GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

bool IniFile::sectionExists(const std::string& section) const {
    return impl_ && impl_->ini().GetSection(section.c_str()) != nullptr;
}

void IniFile::close() {
    if (!impl_) return;
    // Moving impl_ out marks the file closed at once, so a second close, such as the destructor's,
    // finds nothing to do.
    const std::unique_ptr<Impl> impl = std::move(impl_);
    if (impl->refused || !impl->changed) return;
    std::string text;
    impl->ini().Save(text, false);
    // What the damaged original held beyond our reading survives in a copy, or the
    // original stays as it is and this run keeps the new content in memory.
    if (impl->damaged && impl->state->exists(impl->name) &&
        !impl->state->keepDamagedCopy(impl->name)) {
        impl->state->keepInMemory(impl->name, text);
        return;
    }
    impl->state->store(impl->name, text);
}

IniFile Storage::open(const std::string& name) {
    auto impl = std::make_unique<IniFile::Impl>();
    impl->state = impl_->state;
    impl->name = name;
    if (!isPlainName(name)) {
        impl_->state->warn("refused to open a file named \"" + name + "\"");
        impl->refused = true;
        return IniFile(std::move(impl));
    }
    StorageState& state = *impl_->state;
    const FileContent content = state.load(name);
    if (content.exists) {
        IniMemo& memo = state.iniMemo[name];
        // Version 0 never reuses the memo: the text is cleaned and parsed anew on each open. Any
        // other version is reused for as long as it matches.
        if (content.version == 0 || memo.version != content.version) {
            CleanText clean = cleanIniText(*content.text, content.tooLarge);
            memo = {content.version, std::make_shared<const std::string>(std::move(clean.text)),
                    clean.damaged, nullptr};
        }
        impl->damaged = memo.damaged;
        if (content.version == 0) {
            impl->doc->ini.LoadData(*memo.clean);
        } else {
            if (!memo.parsed) {
                memo.parsed = std::make_shared<ParsedIni>();
                memo.parsed->ini.LoadData(*memo.clean);
            }
            // These two are set together: a non-null shared tells own that the memo holds this
            // document too, so it must be copied before a change.
            impl->doc = memo.parsed;
            impl->shared = memo.clean;
        }
    }
    return IniFile(std::move(impl));
}

// Goes through open for the name check and the state, then swaps in an empty document. shared must
// be cleared as well, or the first write would make own bring the old content back.
IniFile Storage::openFresh(const std::string& name) {
    IniFile file = open(name);
    if (file.impl_->refused) return file;
    file.impl_->doc = std::make_shared<ParsedIni>();
    file.impl_->shared.reset();
    file.impl_->changed = true;
    file.impl_->damaged = false;   // replaced on purpose: nothing of it is wanted
    return file;
}

} // namespace eng
