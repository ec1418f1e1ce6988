/*
 * Turns sprite and font manifests into registry entries, and keeps the list of live pictures for
 * the canvas that draws nothing. Both loaders hand readManifest a lambda that parses, checks and
 * adds one line at a time. The first bad line ends the load, but entries from the lines before it
 * stay in the registry.
 */
#include "engine/gfx/gfx.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {

std::string readManifest(const std::string& path, const std::function<std::string(std::istringstream&)>& parse) {
    std::ifstream in(path);
    if (!in) return path + ": cannot be read";
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before the skip below, so blank and comment lines still advance the number an
        // error reports.
        ++n;
        // With '\r' among the blanks, an empty line ending in CRLF is skipped too.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        std::string err = parse(ls);
        if (!err.empty()) return path + ":" + std::to_string(n) + ": " + err;
    }
    return {};
}

std::string loadSpriteManifest(const std::string& path, SpriteRegistry& out) {
    return readManifest(path, [&](std::istringstream& ls) -> std::string {
        SpriteInfo s;
        // Fields split at whitespace, so neither name nor file can hold a space; text after the
        // eighth field is ignored.
        if (!(ls >> s.name >> s.frames >> s.width >> s.height >> s.xorigin >> s.yorigin >> s.columns >> s.file))
            return "expected NAME FRAMES WIDTH HEIGHT XORIGIN YORIGIN COLUMNS FILE";
        if (s.frames < 1 || s.width < 1 || s.height < 1 || s.columns < 1)
            return "sprite " + s.name + " has no frames or no size";
        // Sheets are pictures a renderer can hold: sizes fit its textures, counts its memory.
        if (s.frames > kMaxSpriteFrames || s.columns > kMaxSpriteFrames)
            return "sprite " + s.name + ": frames and columns are out of range: 1 to " +
                   std::to_string(kMaxSpriteFrames);
        if (s.width > kMaxSpriteSide || s.height > kMaxSpriteSide)
            return "sprite " + s.name + ": width and height are out of range: 1 to " +
                   std::to_string(kMaxSpriteSide);
        if (std::abs(s.xorigin) > kMaxSpriteSide || std::abs(s.yorigin) > kMaxSpriteSide)
            return "sprite " + s.name + ": the origin is out of range: -" + std::to_string(kMaxSpriteSide) +
                   " to " + std::to_string(kMaxSpriteSide);
        // A repeated name replaces the earlier entry and keeps its id, so the last line wins.
        out.add(std::move(s));
        return {};
    });
}

std::string loadFontManifest(const std::string& path, FontRegistry& out) {
    return readManifest(path, [&](std::istringstream& ls) -> std::string {
        FontInfo f;
        if (!(ls >> f.name >> f.size >> f.file)) return "expected NAME SIZE FILE";
        if (f.size < 1) return "font " + f.name + " has no size";
        if (f.size > kMaxFontSize)
            return "font " + f.name + ": the size is out of range: 1 to " + std::to_string(kMaxFontSize);
        out.add(std::move(f));
        return {};
    });
}

bool NullCanvas::pictureExists(PictureId p) const {
    return std::find(live_.begin(), live_.end(), p) != live_.end();
}

void NullCanvas::freePicture(PictureId p) {
    // An id not in the list, such as one already freed, changes nothing.
    live_.erase(std::remove(live_.begin(), live_.end(), p), live_.end());
}

} // namespace eng
