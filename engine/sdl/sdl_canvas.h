#pragma once
// The Canvas on an SDL renderer. Private to the backend.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gfx/gfx.h"
#include "engine/sdl/huge_pages.h"
#include "engine/sdl/regions.h"
#include "engine/sdl/view.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// What two rectangles share, as SDL_IntersectRect gives it, inline: the canvas asks this for
// every clip of every call it paints itself.
inline bool rectsMeet(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Sheets keep the pixel order SDL_image gives a PNG, R, G, B, A in memory: the software
// renderer blends each order with its own rounding, and what the player sees stays the same.
inline constexpr Uint32 kSheetFormat = SDL_PIXELFORMAT_RGBA32;

inline Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(alpha <= 0 ? 0 : alpha >= 1 ? 255 : static_cast<int>(alpha * 255 + 0.5));
}

// The scene layer is drawn into its own target each frame, the overlay over a copy of it in
// a second target, and that frame is scaled into the window with black bars. Angles are in
// degrees, counterclockwise. Sheets and fonts load the first time they are drawn.
// A frame's calls are kept and painted at its end; a frame that asks for exactly what the
// one before did is neither painted nor presented again, and one that differs from it is
// repainted only where the calls that differ land.
class SdlCanvas : public Canvas {
public:
    using Warn = std::function<void(const std::string&)>;
    SdlCanvas(SDL_Renderer* renderer, const SpriteRegistry& sprites, const FontRegistry& fonts,
              std::string assetDir, Warn warn);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void beginScene() override;
    void beginOverlay() override;
    void endFrame() override;
    void drawSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                    Color blend, double alpha) override;
    void drawText(FontId f, const std::string& utf8, double x, double y, HAlign h, VAlign v, Color c,
                  double alpha) override;
    void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha) override;
    void drawLine(double x1, double y1, double x2, double y2, double width, Color c, double alpha) override;
    void drawPicture(PictureId p, double x, double y, double alpha) override;
    PictureId snapshotScene() override;
    bool pictureExists(PictureId p) const override;
    void freePicture(PictureId p) override;

    // The last frame, letterboxed into the window's back buffer (not yet presented).
    void compose();
    // Shows the last frame, unless the window already shows it.
    void present();
    // The window was uncovered, resized or restored: the next present must happen, whole.
    void windowChanged() {
        windowDirty_ = true;
        windowSizeKnown_ = false;
        dirty_ = dirty_ || windowIsFrame_;   // its pixels may be gone with its surface
    }
    // Off: every frame that changes is repainted whole, as a reference for the changes alone.
    void repaintChangesOnly(bool on) { changesOnly_ = on; }
    // The software renderer draws into the window's own pixels, which persist between
    // presents: given its window, only the parts that changed are copied and sent to the
    // screen. Null sends the whole window every time (what other renderers need). The
    // drawing targets then take the window's own format, so copying a part into the window
    // is a plain copy of memory. Set before drawing.
    void presentChangesOnly(SDL_Window* window);
    std::int64_t framesPainted() const { return painted_; }
    std::int64_t framesPaintedInParts() const { return paintedInParts_; }
    // What the window shows, as a PNG. Empty on success, else what went wrong.
    std::string saveWindowPng(const std::string& path);

    // The renderer lost the contents of its targets, or every texture.
    void targetsReset();
    void deviceReset();

    // The software renderer turns a whole surface on every tilted draw; with this on, a
    // tilted frame is turned once and kept while it is in use.
    void keepTurnedFrames(bool on) { keepTurns_ = on; }
    std::size_t turnedFramesKept() const { return turns_.size(); }
    // The software renderer blends a faded copy through its slowest path; with this on, the
    // canvas blends kept copies itself where its own arithmetic gives the renderer's numbers
    // (checked against the renderer once for each opacity).
    void blendFadedCopies(bool on) { ownBlend_ = on; }
    std::int64_t fadedCopiesBlended() const { return ownBlends_; }
    // Pixels the canvas copied or blended into the window itself, painting parts.
    std::int64_t pixelsPaintedByCanvas() const { return ownPixels_; }
    // Shared tiles save memory where textures live in main memory (the software renderer);
    // on a GPU the many small draws they take cost more than they save. Set before drawing.
    void tileLargeSheets(bool on) { tileSheets_ = on; }

    std::size_t sheetsLoaded() const;
    std::size_t textsCached() const { return texts_.size(); }
    std::size_t picturesLive() const { return pictures_.size(); }

    // The whole last frame, overlay included, as a picture: what the window shows now.
    PictureId snapshotFrame();
    // Width of one line in the font, in scene pixels; 0 when the font cannot be loaded.
    int textWidth(FontId f, const std::string& utf8);
    bool inFrame() const { return inFrame_; }

private:
    // A frame's calls are written, then compared with the last frame's, every frame: kept to a
    // cache line each, the text of a text call is kept apart, once, and named by a number.
    struct Call {
        enum Kind : std::uint8_t { Sprite, Text, Rect, Line, Picture, Overlay } kind;
        std::uint8_t h = 0, v = 0;   // a text's HAlign and VAlign
        Color c{};
        std::uint8_t unused[2] = {};  // no padding: a call is compared as its bytes
        int id = 0;
        int frame = 0;               // a sprite's frame, or a text's number in callTexts_
        double n[6] = {};
        // Every call of a frame is compared with the last frame's. As bytes, a zero of the
        // other sign reads as a change, and is only painted again.
        bool operator==(const Call& o) const { return std::memcmp(this, &o, sizeof(Call)) == 0; }
    };
    static_assert(sizeof(Call) == 64 && std::is_trivially_copyable_v<Call>);
    std::vector<std::string> callTexts_;
    std::unordered_map<std::string, int> callTextIds_;
    static constexpr std::size_t kMostCallTexts = 1024;   // then only those still in use are kept
    int callText(const std::string& utf8);
    const std::string& textOf(const Call& c) const { return callTexts_[static_cast<std::size_t>(c.frame)]; }
    void forgetUnusedTexts();
    void take(Call call);
    void paint(const Call& call);
    void paintUpTo(std::size_t end);   // the calls so far, from a cleared scene on
    void paintRegions(const std::vector<Box>& regions);
    // Where a call may put pixels in the view, found as its paint would place it; empty for a
    // call that paints nothing.
    // Whether it paints the same pixels when a clip cuts through it: whole-pixel copies and
    // fills do; scaled, mirrored and tilted copies are sampled and lines traced from their
    // ends, so a clip may move their pixels, and a region they touch grows to hold them.
    // A call whose clear pixels are known changes, when it moves, only where it has ink: a
    // few bands inside its box (none: the whole box).
    static constexpr std::size_t kInkBands = 6;
    // A shape sliding a little changes at its edges: boxes that follow them closely, each
    // cheap where only what changed is painted again.
    static constexpr std::size_t kShiftBoxes = 16;
    struct Ink {
        std::array<Box, kInkBands> bands{};
        std::size_t count = 0;
    };
    // A whole-pixel call at full opacity hides whatever lies under its opaque boxes.
    struct Reach {
        Box box;
        bool clips = true;
        Ink ink{};
        std::array<Box, 2> cover{};
    };
    Reach boundsOf(const Call& call);
    // Where a call that came, went or moved changed the view.
    static void reached(const Reach& r, std::vector<Box>& regions);
    static void reached(const Reach& was, const Reach& now, std::vector<Box>& regions);
    Reach spriteBounds(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                       double alpha);
    // The parts of the view that differ from the last frame, and every call's bounds; false
    // when the frames differ in their layers and must be painted whole.
    bool changedRegions(std::vector<Box>& regions);
    // A tilted sprite kept turned, now another frame in the same place: where the two turned
    // frames differ, in view pixels, as a few bands added to `out`. False when that cannot be told.
    bool turnChange(const Call& was, const Call& now, std::vector<Box>& out);
    // A sprite drawn from a kept copy, now the same copy moved by whole pixels: where the copy
    // at its two places differs, added to `out` (nothing when it stayed put). False when that
    // cannot be told.
    bool shiftChange(const Call& was, const Reach& wasReach, const Call& now, const Reach& nowReach,
                     std::vector<Box>& out);
    void composeRegions(const std::vector<Box>& regions, std::vector<SDL_Rect>& shown);
    void startScene();
    void startOverlay();
    void paintSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                     Color blend, double alpha);
    void paintText(FontId f, const std::string& utf8, double x, double y, HAlign h, VAlign v, Color c,
                   double alpha);
    void paintRect(double x1, double y1, double x2, double y2, Color c, double alpha);
    void paintLine(double x1, double y1, double x2, double y2, double width, Color c, double alpha);
    void paintPicture(PictureId p, double x, double y, double alpha);
    // A new picture holding a copy of the target, or black without one.
    PictureId keepCopy(SDL_Texture* source, const char* what);
    // A new picture painted afresh from a frame's calls, the overlay's too if asked: targets
    // without alpha cannot give a picture the alpha a blend of it reads.
    PictureId keepPainted(const std::vector<Call>& calls, bool overlay, const char* what);
    // The scene's target as the last frame left it, painted whole if parts of it were skipped.
    SDL_Texture* sceneAsLastPainted();
    bool targetsKeepAlpha() const { return targetFormat_ == SDL_PIXELFORMAT_ARGB8888; }

    // A frame keeps only the inked box of its cell, as one texture of its own or, in large
    // animated sheets, as tiles kept once per sheet in atlas pages: frames that repeat, or
    // share most of their picture, cost their pixels once. Opaque frames are copied without
    // blending, which the software renderer does far faster.
    struct Piece { int tex = 0; SDL_Rect src{}; int dx = 0, dy = 0; };
    struct Frame {
        int x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
        std::array<Box, 2> solid{};   // opaque throughout, relative to x, y
        int first = 0, count = 0;   // its pieces in the sheet
        int same = 0;               // the first frame of the sheet with the same pixels
    };
    struct Sheet {
        std::vector<Frame> frames;
        std::vector<Piece> pieces;
        std::vector<SDL_Texture*> textures;
        bool failed = false;
        bool readable = false;   // its textures can be locked, for the canvas to copy itself
    };
    struct Text { SDL_Texture* tex; int w, h; };
    struct TextKey {
        FontId font;
        HAlign align;
        std::string text;
        bool operator<(const TextKey& o) const {
            if (font != o.font) return font < o.font;
            if (align != o.align) return align < o.align;
            return text < o.text;
        }
    };
    using TextList = std::list<std::pair<TextKey, Text>>;
    struct TurnKey {
        const Frame* frame = nullptr;   // the first of equal frames, so repeats share a turn
        int flip = 0;
        long angle = 0, ax = 0, ay = 0, cx = 0, cy = 0;   // hundredths of a degree, thousandths of the scale and of a pixel
        auto operator<=>(const TurnKey&) const = default;
    };
    struct Turned {
        SDL_Texture* tex;
        float dx, dy, w, h;
        Ink ink{};   // relative to the texture's corner
        std::vector<Uint32> px{};   // its pixels, once blended in by the canvas itself
        // Made ready for one opacity, once a copy is blended at the same one twice running.
        std::vector<Uint32> ready{};
        Uint8 readyFor = 0, lastOpacity = 0;
    };
    using TurnList = std::list<std::pair<TurnKey, Turned>>;

    // Where a sprite's kept box lands, as painting places it; null sheet: it paints nothing.
    struct Placed {
        const Sheet* sheet = nullptr;
        const Frame* frame = nullptr;
        SDL_FRect dst{};
        SDL_FPoint centre{};   // the origin, within dst
        int flip = 0;
        bool plain = false;    // neither scaled, mirrored nor tilted: whole pixels
    };
    Placed place(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                 double alpha);

    bool ensureTargets();
    void dropTargets();
    void dropTextures();
    const Sheet* sheet(SpriteId s);
    Sheet loadSheet(const std::string& path, const SpriteInfo& info);
    TTF_Font* font(FontId f);
    const Text* text(FontId f, const std::string& utf8, HAlign h);
    std::string pathOf(const std::string& file) const;
    void setDrawColor(Color c, double alpha);
    // The box of a frame turned about its origin, relative to the origin.
    static SDL_Rect turnBox(const SDL_FRect& dst, const SDL_FPoint& centre, double sdlAngle);
    static TurnKey turnKey(const Sheet& sh, const Frame& fr, const SDL_FPoint& centre, double sdlAngle, int flip,
                           double ax, double ay);
    const Turned* turned(const Sheet& sh, const Frame& fr, const SDL_FRect& dst, const SDL_FPoint& centre,
                         double sdlAngle, int flip, double ax, double ay);
    void dropTurned();
    // A frame scaled or mirrored but not tilted, as the software renderer would make it on
    // the way to the screen, kept for a draw asked for again: copying it in whole pixels puts
    // the same pixels in the same place at a fraction of the cost. Null: draw it directly.
    Turned* kept(const Sheet& sh, const Frame& fr, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst,
                       const SDL_FPoint& centre, int flip);
    void dropKept();
    // A kept copy at `at` with an opacity, blended into the target by the canvas; false when
    // it cannot be (the renderer then draws it).
    bool blendFadedCopy(Turned& k, SDL_Point at, Uint8 opacity);
    bool fadeAgrees(Uint8 opacity, Uint32 format);
    // The window's pixels where the window is the frame and can be written as they lie.
    SDL_Surface* windowPixels();
    // A whole-pixel sprite call painted straight into `to` within `clips` by the canvas itself,
    // as the software renderer would paint it; false when it cannot be (the renderer paints it).
    bool paintOwn(const Call& c, const std::vector<SDL_Rect>& clips, SDL_Surface* to);
    // The opaque boxes of this frame's scene calls after the still layer, and the calls that
    // differ from the last frame's with where they reach in either.
    void findCovers(std::size_t sceneEnd);
    // Of a part's `changes` (the whole part, or what changed in it, apart from each other): into
    // `seen`, what no opaque box of a scene call covers (painted before those calls, nothing
    // else there shows); into `shown`, what is left once the boxes of calls alike
    // in both frames, with no call after them changed there, are taken out (the window shows
    // it already, and no call a clip would change reaches there); those boxes into hidden_.
    // Returns the first call with a box in the part (none: sceneEnd).
    std::size_t partSeen(const Box& part, std::size_t sceneEnd, const std::vector<Box>& changes,
                         std::vector<SDL_Rect>& seen, std::vector<SDL_Rect>& shown);
    struct Cover {
        std::size_t call;
        Box box;
    };
    bool sheetCopiesAgree();
    // The still first calls, painted for parts to start from: true when they are.
    bool paintBase();
    // The still layer's pixels within clip copied into the target, or into `window`.
    bool copyBase(const SDL_Rect& clip, SDL_Texture* target, SDL_Surface* window);
    // On the software renderer the still layer is kept as pixels, which a part then copies
    // as memory; painted in the scene's target, which costs no texture of its own.
    bool baseInPixels() { return ownBlend_ && !targetsKeepAlpha() && (!windowIsFrame_ || windowPixels()); }
    // The target and its clip, put back as they were: drawing into a texture of its own
    // drops the clip of the target drawn to before.
    struct Drawing {
        SDL_Texture* target = nullptr;
        SDL_Rect clip{};
        bool clipped = false;
    };
    Drawing drawingNow() const;
    void drawAgain(const Drawing& d);
    // A cleared target of w by h to copy `from` into as it is, and back to drawing as before.
    SDL_Texture* startKeeping(int w, int h, SDL_Texture* from, Drawing& was);
    void endKeeping(SDL_Texture* tex, SDL_Texture* from, const Drawing& was);
    // A target texture's w by h pixels as 0xAARRGGBB, drawing left as it was; false: unread.
    bool readBack(SDL_Texture* tex, int w, int h, std::vector<Uint32>& px);
    // Where a kept texture has ink, read back once.
    Ink inkOf(SDL_Texture* tex, int w, int h);
    // The kept copy a scaled or mirrored draw would use, if one is kept; no side effects.
    const Turned* keptFor(const Sheet& sh, const Frame& fr, const SDL_FRect& dst, int flip) const;
    static TurnKey keptKey(const Sheet& sh, const Frame& fr, const SDL_FRect& dst, int flip);
    // Where a kept copy's corner lands: the renderer cuts a float corner to whole pixels so.
    static SDL_Point keptCorner(const SDL_FRect& dst) {
        return {static_cast<int>(dst.x), static_cast<int>(dst.y)};
    }
    // Drops the least used textures until one of `adding` bytes fits.
    static void makeRoom(TurnList& lru, std::map<TurnKey, TurnList::iterator>& index, std::size_t& bytes,
                         std::size_t adding, std::size_t most, std::size_t mostBytes);
    // A tiled frame put together in a texture of its own, for draws that scale, mirror or
    // turn it; the texture with the frame's pixels and where they lie in it.
    std::pair<SDL_Texture*, SDL_Rect> whole(const Sheet& sh, const Frame& fr);
    void dropAssembled();

    SDL_Renderer* r_;
    const SpriteRegistry& sprites_;
    const FontRegistry& fonts_;
    std::string assetDir_;
    Warn warn_;

    SDL_Texture* scene_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    bool sceneDrawn_ = false;
    bool frameDrawn_ = false;
    std::map<std::string, Sheet> sheets_;   // by file and cell layout: sprites may share one
    std::vector<const Sheet*> sheetOf_;     // by sprite id, borrowed from sheets_
    std::vector<char> sheetTried_;
    std::unordered_map<FontId, TTF_Font*> ttf_;
    std::vector<char> fontFailed_;
    TextList textLru_;
    std::map<TextKey, TextList::iterator> texts_;
    std::vector<Call> calls_, last_;
    std::vector<Reach> bounds_, lastBounds_;   // of calls_ and last_, one each
    std::vector<Box> boxes_;                   // bounds_' boxes, from the still layer on
    std::vector<Box> unshown_;               // painted since the last present
    std::vector<Box> regions_;               // this frame's changed parts, its memory kept
    // What changed, box by box as the calls' changes gave it (some overlap), each held by a
    // part; where each call's change starts among them, and the spans of their columns.
    std::vector<Box> fine_, spans_, changesIn_;
    std::vector<std::size_t> changeStarts_;
    std::vector<Box> presentParts_;          // and what a present sends, likewise
    std::vector<SDL_Rect> presentRects_;
    bool unshownAll_ = true;
    bool changesOnly_ = true;
    SDL_Window* window_ = nullptr;
    bool windowHolds_ = false;               // the window's pixels are the last frame presented
    // The scene's first calls, those alike for a while (floor, walls, what stands still
    // under what moves), painted once: a part is repainted from it, then the calls after.
    SDL_Texture* base_ = nullptr;
    std::vector<Uint32, HugePages<Uint32>> basePx_;   // or its pixels, in the targets' format
    std::size_t baseLen_ = 0;
    bool baseDue_ = false;                   // baseLen_ calls to paint into it first
    static constexpr std::size_t kBaseLeast = 1;
    bool inFrame_ = false;
    bool immediate_ = false;     // this frame is painted as it comes (a picture was taken)
    bool sceneStale_ = false;    // parts of the last frame were painted into the frame alone
    // A window of exactly the view's size that keeps its pixels and has no alpha is itself
    // the frame: the overlay and the parts are painted into it, and nothing is copied in.
    bool windowIsFrame_ = false;
    bool windowSizeKnown_ = false;   // whether it can be is asked again after a window event
    SDL_Texture* frameTarget() const { return windowIsFrame_ ? nullptr : frame_; }
    bool windowCanBeFrame();
    Uint32 targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
    bool dirty_ = true;          // what was painted may differ from what the calls say
    bool presentDue_ = false;
    bool windowDirty_ = true;
    std::int64_t painted_ = 0, paintedInParts_ = 0;
    bool keepTurns_ = false;
    bool tileSheets_ = true;
    TurnList turnLru_;
    std::map<std::pair<TurnKey, TurnKey>, Ink> turnDiffs_;   // relative to the turning point
    std::map<TurnKey, TurnList::iterator> turns_;
    std::size_t turnBytes_ = 0;
    TurnList keptLru_;
    std::map<TurnKey, TurnList::iterator> kept_;
    std::size_t keptBytes_ = 0;
    std::map<std::tuple<TurnKey, int, int>, std::vector<Box>> shiftDiffs_;   // by copy and move
    std::map<TurnKey, std::int64_t> keptAsked_;   // by the frame it was last drawn directly in
    Turned transient_{};      // a copy made for one draw only, let go after it
    bool ownBlend_ = false;
    std::int64_t ownBlends_ = 0, ownPixels_ = 0;
    std::array<std::int8_t, 256> fadeAgrees_{};   // by opacity: 1 agrees, -1 not, 0 not checked
    std::array<std::int8_t, 256> fadeAgreesNoAlpha_{};   // the same, into targets without alpha
    std::int8_t sheetAgrees_ = 0;                        // the canvas's sheet copies: 1 agree, -1 not
    std::vector<Uint32> fadeRows_;
    const std::vector<SDL_Rect>* seenOnly_ = nullptr;   // where the canvas's own blends may land
    const std::vector<SDL_Rect>* clipParts_ = nullptr;  // and the renderer's, one clip at a time
    // The renderer's draw, once in its clip or once in each of clipParts_.
    template <class Draw>
    void inParts(Draw draw) {
        if (!clipParts_) return draw();
        for (const SDL_Rect& r : *clipParts_) {
            SDL_RenderSetClipRect(r_, &r);
            draw();
        }
    }
    std::vector<SDL_Rect> seen_, shown_, wholePart_;
    std::vector<Box> seenBoxes_, shownBoxes_, hidden_, unclipped_;
    std::vector<Cover> covers_, changed_;
    // covers_ by their top edge, and the tallest: a part looks only at those that can reach it.
    std::vector<std::uint32_t> coverByTop_, coversNear_;
    int coverTallest_ = 0;
    std::vector<char> alike_;   // by call: the same as the last frame's
    bool aligned_ = false;      // the two frames' calls pair off one to one
    using AssembledList = std::list<std::pair<const Frame*, SDL_Texture*>>;
    AssembledList assembledLru_;
    std::map<const Frame*, AssembledList::iterator> assembled_;
    std::size_t assembledBytes_ = 0;
    std::map<PictureId, SDL_Texture*> pictures_;
    PictureId nextPicture_ = 1;

    static constexpr std::size_t kTextCacheSize = 96;
    static constexpr std::size_t kTurnCacheSize = 48;
    static constexpr std::size_t kTurnCacheBytes = 16u << 20;
    static constexpr std::size_t kAssembledBytes = 4u << 20;
    static constexpr std::size_t kKeptCacheSize = 32;
    static constexpr std::size_t kKeptBytes = 4u << 20;
};

} // namespace eng::sdl
