#pragma once
// Drawing in our own terms: sprites by id, fonts by id, pictures copied from the scene.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Color&, const Color&) = default;
};
constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

using SpriteId = int;
using FontId = int;
using PictureId = int;
constexpr SpriteId kNoSprite = -1;
constexpr FontId kNoFont = -1;
constexpr PictureId kNoPicture = -1;

struct SpriteInfo {
    std::string name;
    int frames = 1;
    int width = 0, height = 0;
    int xorigin = 0, yorigin = 0;
    int columns = 1;
    std::string file;   // relative to the asset folder
};

struct FontInfo {
    std::string name;
    int size = 12;
    std::string file;
};

// Named assets, loaded from the manifests the asset build writes.
template <class Info>
class Registry {
public:
    int add(Info info) {
        auto it = byName_.find(info.name);
        if (it != byName_.end()) { items_[static_cast<std::size_t>(it->second)] = std::move(info); return it->second; }
        int id = static_cast<int>(items_.size());
        byName_.emplace(info.name, id);
        items_.push_back(std::move(info));
        return id;
    }
    int find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? -1 : it->second;
    }
    bool valid(int id) const { return id >= 0 && id < static_cast<int>(items_.size()); }
    const Info& info(int id) const { return items_.at(static_cast<std::size_t>(id)); }
    std::size_t size() const { return items_.size(); }
    const std::vector<Info>& all() const { return items_; }

private:
    std::vector<Info> items_;
    // Looked up by views, as drawing asks every frame: no string made for each.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
};

using SpriteRegistry = Registry<SpriteInfo>;
using FontRegistry = Registry<FontInfo>;

// Reads a manifest line by line, skipping blanks and '#' comments; parse returns an empty
// string or what is wrong with the line. Returns "" or "file:line: what is wrong".
std::string readManifest(const std::string& path, const std::function<std::string(std::istringstream&)>& parse);

// Bounds of manifest numbers: frames and columns 1 to kMaxSpriteFrames; width and height 1
// to kMaxSpriteSide, origins within it either way; font sizes 1 to kMaxFontSize.
inline constexpr int kMaxSpriteFrames = 4096;
inline constexpr int kMaxSpriteSide = 8192;
inline constexpr int kMaxFontSize = 1000;

// Manifest lines: "NAME FRAMES W H XORIGIN YORIGIN COLUMNS FILE" and "NAME SIZE FILE".
// Returns an empty string on success, else "file:line: what is wrong".
std::string loadSpriteManifest(const std::string& path, SpriteRegistry& out);
std::string loadFontManifest(const std::string& path, FontRegistry& out);

// What drawing needs. The scene layer is drawn first, then the overlay layer.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void beginScene() = 0;
    virtual void beginOverlay() = 0;
    virtual void endFrame() = 0;

    // angle in degrees, counterclockwise on screen, about the sprite's origin; a negative
    // scale mirrors.
    virtual void drawSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale,
                            double angle, Color blend, double alpha) = 0;
    virtual void drawText(FontId f, const std::string& utf8, double x, double y, HAlign h, VAlign v,
                          Color c, double alpha) = 0;
    virtual void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, double width, Color c,
                          double alpha) = 0;
    virtual void drawPicture(PictureId p, double x, double y, double alpha) = 0;

    // The scene layer as last drawn, held as a picture. The backend may lose pictures (a
    // device reset): drawing a lost one draws nothing and pictureExists turns false.
    virtual PictureId snapshotScene() = 0;
    virtual bool pictureExists(PictureId p) const = 0;
    virtual void freePicture(PictureId p) = 0;
};

// Draws nothing; for runs that need no picture.
class NullCanvas : public Canvas {
public:
    void beginScene() override {}
    void beginOverlay() override {}
    void endFrame() override {}
    void drawSprite(SpriteId, int, double, double, double, double, double, Color, double) override {}
    void drawText(FontId, const std::string&, double, double, HAlign, VAlign, Color, double) override {}
    void fillRect(double, double, double, double, Color, double) override {}
    void drawLine(double, double, double, double, double, Color, double) override {}
    void drawPicture(PictureId, double, double, double) override {}
    PictureId snapshotScene() override { live_.push_back(next_); return next_++; }
    bool pictureExists(PictureId p) const override;
    void freePicture(PictureId p) override;

private:
    std::vector<PictureId> live_;
    PictureId next_ = 1;
};

} // namespace eng
